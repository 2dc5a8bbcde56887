#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "framework/core/BaseMono.h"
#include "framework/core/BaseSO.h"
#include "framework/core/Ticker.h"
#include "framework/core/TickerMono.h"
#include "tests/support/Fixture.h"

namespace frameworktest {

/// Appends "<tag>:<Operation>" for every entity operation it receives.
template <class Base> class RecordingEntity : public Base {
public:
    testsupport::CallLog* calls = nullptr;
    std::string tag = "E";

    void BindVariable() override { Record("BindVariable"); }
    void ListenEvents() override { Record("ListenEvents"); }
    void Initialize() override { Record("Initialize"); }
    void EarlyTick() override { Record("EarlyTick"); }
    void Tick() override { Record("Tick"); }
    void LateTick() override { Record("LateTick"); }
    void FixedTick() override { Record("FixedTick"); }
    void CleanUp() override { Record("CleanUp"); }
    void StopListenEvents() override { Record("StopListenEvents"); }
    void UnbindVariable() override { Record("UnbindVariable"); }

protected:
    void Record(const char* what) {
        if (calls) {
            calls->push_back(tag + ":" + what);
        }
    }
};

/// A scene entity that records everything, DoEnable and DoDisable included, and can run an action in Tick.
class RecordingMono : public RecordingEntity<Sorvane::Core::BaseMono> {
public:
    std::function<void()> onTick;
    void DoEnable() override { Record("DoEnable"); }
    void DoDisable() override { Record("DoDisable"); }
    void Tick() override {
        Record("Tick");
        if (onTick) {
            onTick();
        }
    }
};

using RecordingSO = RecordingEntity<Sorvane::Core::BaseSO>;

/// An engine per test with a ticker asset whose driver template is registered.
class TickerTest : public testsupport::EngineTest {
protected:
    TickerTest() {
        Eng().RegisterTemplate("TickerMono", []() -> engine::GameObject& {
            auto& go = engine::GameObject::Create("TickerMono");
            go.AddComponent<Sorvane::Core::TickerMono>();
            return go;
        });
        ticker = &Eng().CreateAsset<Sorvane::Core::Ticker>("Ticker");
        ticker->tickerMonoPrefab = Eng().FindTemplate("TickerMono");
        Eng().SetFixedDeltaTime(kFrame);
    }

    /// One frame of exactly one fixed step.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Eng().Step(kFrame);
        }
    }

    /// A recording entity on an inactive object, so its flags and ticker can be set before it enables.
    RecordingMono& MakeEntity(const std::string& tag, bool e, bool t, bool l, bool f) {
        auto& go = engine::GameObject::Create(tag);
        go.SetActive(false);
        auto& entity = go.AddComponent<RecordingMono>();
        entity.calls = &calls;
        entity.tag = tag;
        entity.ticker = ticker;
        entity.earlyTick = e;
        entity.tick = t;
        entity.lateTick = l;
        entity.fixedTick = f;
        return entity;
    }

    /// The live driver objects named "Ticker".
    int DriverCount() const {
        int n = 0;
        for (auto* driver : engine::Engine::Current().FindObjectsOfType<Sorvane::Core::TickerMono>(true)) {
            n += driver->GetGameObject().Name() == "Ticker" ? 1 : 0;
        }
        return n;
    }

    static constexpr float kFrame = 0.02f;
    Sorvane::Core::Ticker* ticker = nullptr;
    testsupport::CallLog calls;
};

} // namespace frameworktest
