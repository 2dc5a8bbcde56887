#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

namespace cointest {

/// Where and when a coin was destroyed; `index` counts the coins in the order they were made.
struct Landing {
    int index;
    engine::Vector2 position;
    double time;
};

/// Put on every coin: reports its landing.
class CoinProbe : public engine::Behaviour {
public:
    std::vector<Landing>* landings = nullptr;
    int index = 0;
    void OnDestroy() override {
        if (landings) {
            landings->push_back({index, dynamic_cast<engine::RectTransform&>(GetTransform()).AnchoredPosition(),
                                 engine::Time::GameTime()});
        }
    }
};

/// The draws of one coin, in the order the effects make them.
struct CoinDraws {
    engine::Vector2 circle;
    float delay;
    float duration;
};

/// A UI test with a coin template "Coin" whose instances report their landings.
class CoinTest : public uitest::UiTest {
protected:
    /// Registers "Coin"; `withCanvas` gives every coin its own canvas, `scale` its authored scale.
    void RegisterCoin(bool withCanvas, float scale = 1) {
        coinTemplate = &Eng().RegisterTemplate("Coin", [this, withCanvas, scale]() -> engine::GameObject& {
            auto& go = engine::GameObject::CreateWith<engine::RectTransform>("Coin");
            go.GetTransform().SetLocalScale({scale, scale, scale});
            if (withCanvas) {
                go.AddComponent<engine::Canvas>();
            }
            auto& probe = go.AddComponent<CoinProbe>();
            probe.landings = &landings;
            probe.index = built++;
            return go;
        });
    }

    /// The coins alive under `container`, in the order they were made.
    std::vector<engine::RectTransform*> Coins(engine::Transform& container) {
        std::vector<engine::RectTransform*> out;
        for (CoinProbe* probe : container.GetGameObject().GetComponentsInChildren<CoinProbe>(true)) {
            if (!probe->IsDestroying()) {
                out.push_back(&RectOf(*probe));
            }
        }
        return out;
    }

    /// Draws `count` coins from `random` as the effects do: circle point, then delay, then duration.
    static std::vector<CoinDraws> Draw(engine::Random& random, int count, float delayMin, float delayMax) {
        std::vector<CoinDraws> out;
        for (int i = 0; i < count; ++i) {
            CoinDraws d;
            d.circle = random.InsideUnitCircle();
            d.delay = random.Range(delayMin, delayMax);
            d.duration = random.Range(0.5f, 1.0f);
            out.push_back(d);
        }
        return out;
    }
    static float LongestLeg(const std::vector<CoinDraws>& draws) {
        float longest = 0;
        for (auto& d : draws) {
            longest = std::max(longest, d.delay + d.duration);
        }
        return longest;
    }

    /// Steps frames until `done` holds (at most `limit`); returns how many.
    template <class Pred> int FramesUntil(Pred done, int limit = 600) {
        int n = 0;
        while (!done() && n < limit) {
            Frames();
            ++n;
        }
        return n;
    }

    const engine::Template* coinTemplate = nullptr;
    std::vector<Landing> landings;
    int built = 0;
};

} // namespace cointest
