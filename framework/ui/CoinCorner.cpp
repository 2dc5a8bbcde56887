/*
 * Runs the coin counter: it writes the amount, slides the counter between its shown and hidden
 * positions and flies coins to its left edge. Each flight is a separate coroutine whose completion
 * sits in flights_ until the routine ends or OnDisable runs it early. The coin tweens are given no
 * owner, and their callbacks destroy the coins and count the landings whether or not the routine
 * is still waiting.
 */
#include "framework/ui/CoinCorner.h"

#include <memory>
#include <utility>

#include "engine/base/Exception.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"

namespace Sorvane::UI {

namespace {

// Anchored x of the hidden counter; the shown position is 0.
constexpr float kHiddenX = 400;

// Held by shared pointer, so a coin landing after the routine has ended still has a valid counter
// to raise.
struct Flight {
    int32_t count = 0;
    int32_t completedCount = 0;
};

engine::RectTransform& RectOf(engine::GameObject& coin) {
    auto* rt = dynamic_cast<engine::RectTransform*>(&coin.GetTransform());
    if (!rt) {
        throw engine::InvalidCastException("The coin " + coin.Name() + " has no rectangle transform");
    }
    return *rt;
}

} // namespace

void CoinCorner::OnEnable() {
    rect->SetAnchoredPosition({kHiddenX, rect->AnchoredPosition().y});
}

void CoinCorner::OnDisable() {
    // Completions may start new flights; run a snapshot.
    auto flights = std::move(flights_);
    // A flight started by a completion below is listed in the member again, apart from the
    // snapshot being run.
    flights_.clear();
    for (auto& completion : flights) {
        completion->Run();
    }
}

void CoinCorner::OnChanged(DataType::ShortDouble value) {
    text->SetText(value.ToString("0.#"));
    // A new amount can change the counter's size, and flights read the corners of this rectangle
    // for their landing point.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void CoinCorner::Show() {
    SlideTo_(0);
}

void CoinCorner::Hide() {
    SlideTo_(kHiddenX);
}

// Takes 0.3 s from wherever the counter stands, so a reversed slide turns round without a jump.
void CoinCorner::SlideTo_(float x) {
    // A slide under way stops where it stands.
    engine::Tweens::Kill(*rect);
    engine::Tweens::AnchorPosX(*rect, x, 0.3f);
}

void CoinCorner::FlyCoin(const Events::FlyCoinData& data) {
    // No handle is kept, so a new flight neither stops nor replaces the others.
    StartRoutine(FlyRoutine_(data));
}

engine::Routine CoinCorner::FlyRoutine_(Events::FlyCoinData data) {
    auto completion = std::make_shared<Events::FlyCoinCompletion>(std::move(data.OnCompleted));
    // Listed before the first wait, so a disable during that wait still completes the request.
    flights_.push_back(completion);
    try {
        co_await engine::EndOfFrame();
        engine::Transform* parent = GetTransform().Parent();
        engine::Transform* container = parent ? parent->Parent() : nullptr;
        if (!container) {
            throw engine::NullReferenceException("The coin counter has no grandparent to hold the coins");
        }

        // Fixed now: moving the counter during the flight does not move the landing point.
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // Corners 0 and 1 bound the left edge, so half their sum is its middle: (900, 500) and
        // (900, 560) give (900, 530).
        engine::Vector3 destination = container->InverseTransformPoint((corners[0] + corners[1]) / 2);
        destination.z = 0;
        engine::Vector3 start = container->InverseTransformPoint({data.Position.x, data.Position.y, 0});

        engine::Random& random = engine::Engine::Current().GetRandom();
        auto flight = std::make_shared<Flight>();
        // Drawn once and stored, because the spawning loop and the wait below must compare with
        // the same number.
        flight->count = random.Range(5, 10);
        for (int32_t i = 0; i < flight->count; ++i) {
            engine::GameObject& coin = engine::Instantiate(*flyCoinPrefab, container);
            engine::RectTransform& coinRect = RectOf(coin);
            coinRect.SetAnchoredPosition(start.xy());
            engine::Vector2 circle = random.InsideUnitCircle();
            // With the 0.3 s burst, a coin lands between 0.3 + 0.3 + 0.5 = 1.1 s and 0.3 + 0.7 +
            // 1.0 = 2.0 s after its spawn.
            float delay = random.Range(0.3f, 0.7f);
            float duration = random.Range(0.5f, 1.0f);
            engine::Ref<engine::RectTransform> coinRef(coinRect);
            engine::Vector2 target = destination.xy();
            engine::Tweens::AnchorPos(coinRect, start.xy() + circle * 200, 0.3f)
                .SetEase(engine::Ease::OutQuad)
                .OnComplete([coinRef, target, duration, delay, flight] {
                    engine::Tweens::AnchorPos(*coinRef, target, duration)
                        .SetEase(engine::Ease::InQuad)
                        .SetDelay(delay)
                        .OnComplete([coinRef, flight] {
                            engine::Destroy(coinRef->GetGameObject());
                            ++flight->completedCount;
                        });
                });
        }

        // A named awaiter: g++ 12 destroys lambda temporaries of a co_await expression twice.
        // A paused game (a load sets the time scale to 0) would hold the payment back indefinitely.
        Events::FlyCoinCompletion* pending = completion.get();
        // Done turns true when OnDisable has run the completion, which ends the wait while coins
        // are still flying.
        engine::WaitUntil allLanded([flight, pending] {
            return flight->completedCount >= flight->count || pending->Done() || engine::Time::TimeScale() == 0;
        });
        co_await allLanded;
    } catch (const std::exception& e) {
        // A failed flight still pays.
        engine::Log::Exception(e);
    }
    // Removed before Run, so a callback that disables the counter does not meet this completion
    // again. If OnDisable has already emptied the list, nothing matches and nothing is erased.
    std::erase(flights_, completion);
    completion->Run();
}

} // namespace Sorvane::UI
