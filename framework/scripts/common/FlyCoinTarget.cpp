/*
 * Bursts a fixed number of coins from a world position and flies them to the centre of a rectangle
 * that may be moving, then runs the request's completion. FlyCoin ends the previous request and
 * starts FlyRoutine_, which spawns the coins and gives each of them two chained tweens. The second
 * tween's callback counts the landing in a Flight shared with the routine, which waits on that
 * count. The completion is held by the routine and by completion_, so an interruption can run it
 * from outside, while flyCoins lists what DoDisable has to destroy.
 */
#include "framework/scripts/common/FlyCoinTarget.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/base/Exception.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace Sorvane::Scripts::Common {

namespace {

// Shared by the routine and the tween callbacks, because coins can still be landing after the
// routine has ended or been stopped.
struct Flight {
    int32_t count = 0;
    int32_t completedCount = 0;
};

// Throws instead of returning null; FlyRoutine_ catches this, logs it and still runs the
// completion.
engine::RectTransform& RectOf(engine::GameObject& coin) {
    auto* rt = dynamic_cast<engine::RectTransform*>(&coin.GetTransform());
    if (!rt) {
        throw engine::InvalidCastException("The coin " + coin.Name() + " has no rectangle transform");
    }
    return *rt;
}

} // namespace

// Coins of the replaced flight stay in the air: their tweens run on, and the landing callbacks
// remove them from flyCoins.
void FlyCoinTarget::FlyCoin(const ::Sorvane::Events::FlyCoinData& data) {
    if (completion_) {
        completion_->Run();
    }
    // A stopped routine does not reach the Run at its end, which is why the completion is run here
    // before stopping it.
    if (!_coroutine.IsNone()) {
        StopRoutine(_coroutine);
    }
    _coroutine = StartRoutine(FlyRoutine_(data));
}

void FlyCoinTarget::DoDisable() {
    if (completion_) {
        // Emptied before Run, so a callback that comes back into this object does not find the old
        // request.
        std::exchange(completion_, nullptr)->Run();
    }
    if (!_coroutine.IsNone()) {
        StopRoutine(_coroutine);
    }
    // Killed before the coins are destroyed, so that no tween step moves a coin that is gone.
    engine::Tweens::Kill(*this);
    for (const engine::Ref<engine::GameObject>& coin : flyCoins) {
        if (engine::GameObject* go = coin.Get()) {
            engine::Destroy(go);
        }
    }
    flyCoins.clear();
}

// Does nothing when the coin is not listed.
void FlyCoinTarget::RemoveCoin_(const engine::Ref<engine::GameObject>& coin) {
    auto it = std::find(flyCoins.begin(), flyCoins.end(), coin);
    if (it != flyCoins.end()) {
        flyCoins.erase(it);
    }
}

// Takes the data by value: the coroutine outlives the call, so a reference could dangle after the
// first wait.
engine::Routine FlyCoinTarget::FlyRoutine_(::Sorvane::Events::FlyCoinData data) {
    auto completion = std::make_shared<::Sorvane::Events::FlyCoinCompletion>(std::move(data.OnCompleted));
    // Published before the first wait, so a request interrupted while waiting for the end of the
    // frame can still be completed.
    completion_ = completion;
    try {
        co_await engine::EndOfFrame();
        // The root canvas of the target: the nearest object upwards that scales a canvas to the screen.
        auto* scaler = rect->GetGameObject().GetComponentInParent<engine::CanvasScaler>();
        if (!scaler) {
            throw engine::NullReferenceException("The coin target has no scaled root canvas above it");
        }
        engine::Transform& container = scaler->GetTransform();
        engine::Vector3 start = container.InverseTransformPoint({data.Position.x, data.Position.y, 0});

        engine::Random& random = engine::Engine::Current().GetRandom();
        auto flight = std::make_shared<Flight>();
        flight->count = 10;
        engine::Ref<FlyCoinTarget> self(this);
        engine::Ref<engine::Transform> containerRef(container);
        for (int32_t i = 0; i < flight->count; ++i) {
            engine::GameObject& coin = engine::Instantiate(*flyCoinPrefab, &container);
            if (auto* coinCanvas = coin.GetComponent<engine::Canvas>()) {
                coinCanvas->SetSortingLayerName("UI");
            }
            engine::Ref<engine::GameObject> coinRef(coin);
            // Listed before RectOf can throw, so a coin without a rectangle transform is still
            // destroyed on disable.
            flyCoins.push_back(coinRef);
            engine::RectTransform& coinRect = RectOf(coin);
            coinRect.SetLocalScale({1, 1, 1});
            coinRect.SetAnchoredPosition(start.xy());
            engine::Vector2 circle = random.InsideUnitCircle();
            // Equal bounds give a fixed pause of 0.2 s. With the 0.3 s burst and 0.5 to 1.0 s of
            // flight, a coin lands 1.0 to 1.5 s after its spawn.
            float delay = random.Range(0.2f, 0.2f);
            float duration = random.Range(0.5f, 1.0f);
            engine::Ref<engine::RectTransform> coinRectRef(coinRect);
            engine::Tweens::AnchorPos(coinRect, start.xy() + circle * 70, 0.3f)
                .SetEase(engine::Ease::OutQuad)
                .SetOwner(*this)
                .OnComplete([self, containerRef, coinRef, coinRectRef, delay, duration, flight] {
                    FlyCoinTarget& target = *self;
                    // Read only when the burst has ended, so the second leg starts from the
                    // scattered position.
                    engine::Vector3 from = coinRectRef->AnchoredPosition3D();
                    engine::Tweens::Float(0, 1, duration,
                                          [self, containerRef, coinRectRef, from](float t) {
                                              // The target is read at every step, so the coins follow it.
                                              engine::Vector3 corners[4];
                                              self->rect->GetWorldCorners(corners);
                                              // Corners 0 and 2 are diagonal, so half their sum is
                                              // the centre: (100, 200) and (300, 260) give (200,
                                              // 230).
                                              engine::Vector3 centre =
                                                  containerRef->InverseTransformPoint((corners[0] + corners[2]) / 2);
                                              // Interpolates from the fixed start and not from the
                                              // current position, so t = 1 puts the coin exactly
                                              // on the centre as it is at that moment.
                                              coinRectRef->SetAnchoredPosition3D(engine::Vector3::Lerp(
                                                  from, {centre.x, centre.y, 0}, engine::Mathf::Clamp01(t)));
                                          })
                        .SetEase(engine::Ease::InQuad)
                        .SetDelay(delay)
                        .SetOwner(target)
                        .OnComplete([self, coinRef, flight] {
                            self->RemoveCoin_(coinRef);
                            if (engine::GameObject* go = coinRef.Get()) {
                                engine::Destroy(go);
                            }
                            ++flight->completedCount;
                        });
                });
        }

        // A named awaiter: g++ 12 destroys lambda temporaries of a co_await expression twice.
        // A paused game (a load sets the time scale to 0) would hold the payment back indefinitely.
        ::Sorvane::Events::FlyCoinCompletion* pending = completion.get();
        // The raw pointer stays valid because the routine's own shared pointer lives in its frame
        // for the whole wait.
        engine::WaitUntil allLanded([flight, pending] {
            return flight->completedCount >= flight->count || pending->Done() || engine::Time::TimeScale() == 0;
        });
        co_await allLanded;
    } catch (const std::exception& e) {
        // A failed flight still pays.
        engine::Log::Exception(e);
    }
    // Reached after a landing, a pause or an exception. completion_ keeps pointing at this object,
    // so a later FlyCoin or DoDisable runs it again; paying once relies on repeated runs having no
    // effect.
    completion->Run();
}

} // namespace Sorvane::Scripts::Common
