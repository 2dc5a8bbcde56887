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

constexpr float kHiddenX = 400;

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

/// Runs the completion exactly once: when the coins have landed, or when the flight is cut short (the
/// counter disabled or destroyed first), so that a claimed reward is never lost.
class PayOnce {
public:
    explicit PayOnce(std::function<void()> pay) : pay_(std::move(pay)) {}
    PayOnce(const PayOnce&) = delete;
    PayOnce& operator=(const PayOnce&) = delete;
    ~PayOnce() {
        if (!pay_ || !engine::Engine::TryCurrent()) {
            return;
        }
        try {
            Run();
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        }
    }
    void Run() {
        if (auto pay = std::exchange(pay_, nullptr)) {
            pay();
        }
    }

private:
    std::function<void()> pay_;
};

} // namespace

void CoinCorner::OnEnable() {
    rect->SetAnchoredPosition({kHiddenX, rect->AnchoredPosition().y});
}

void CoinCorner::OnChanged(DataType::ShortDouble value) {
    text->SetText(value.ToString("0.#"));
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void CoinCorner::Show() {
    SlideTo_(0);
}

void CoinCorner::Hide() {
    SlideTo_(kHiddenX);
}

void CoinCorner::SlideTo_(float x) {
    // A slide under way stops where it stands.
    engine::Tweens::Kill(*rect);
    engine::Tweens::AnchorPosX(*rect, x, 0.3f);
}

void CoinCorner::FlyCoin(const Events::FlyCoinData& data) {
    StartRoutine(FlyRoutine_(data));
}

engine::Routine CoinCorner::FlyRoutine_(Events::FlyCoinData data) {
    PayOnce pay(std::move(data.OnCompleted));
    co_await engine::EndOfFrame();
    engine::Transform* parent = GetTransform().Parent();
    engine::Transform* container = parent ? parent->Parent() : nullptr;
    if (!container) {
        throw engine::NullReferenceException("The coin counter has no grandparent to hold the coins");
    }

    // Fixed now: moving the counter during the flight does not move the landing point.
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    engine::Vector3 destination = container->InverseTransformPoint((corners[0] + corners[1]) / 2);
    destination.z = 0;
    engine::Vector3 start = container->InverseTransformPoint({data.Position.x, data.Position.y, 0});

    engine::Random& random = engine::Engine::Current().GetRandom();
    auto flight = std::make_shared<Flight>();
    flight->count = random.Range(5, 10);
    for (int32_t i = 0; i < flight->count; ++i) {
        engine::GameObject& coin = engine::Instantiate(*flyCoinPrefab, container);
        engine::RectTransform& coinRect = RectOf(coin);
        coinRect.SetAnchoredPosition(start.xy());
        engine::Vector2 circle = random.InsideUnitCircle();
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
    engine::WaitUntil allLanded([flight] { return flight->completedCount >= flight->count; });
    co_await allLanded;
    pay.Run();
}

} // namespace Sorvane::UI
