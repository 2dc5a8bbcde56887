#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

namespace testsupport {

using CallLog = std::vector<std::string>;

/// A fresh engine per test: a temporary data directory, captured log lines, a fixed frame time
/// (1/60 s), a seeded random, and the process-wide statics reset before and after.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;
    /// Ends the engine before the test's own members go (its teardown callbacks may use them).
    void TearDown() override;

    engine::Engine& Eng() { return *engine_; }
    /// Replaces the engine by a new one on the same data directory, as a restart would.
    void Restart();
    /// Steps frames with the fixed frame time.
    void Frames(int n = 1) { engine_->RunFrames(n); }
    engine::InputState& Input() { return engine_->Input(); }

    std::string dataDir;
    engine::CaptureSink log;
    engine::Engine::Options options;

private:
    std::unique_ptr<engine::Engine> engine_;
};

/// Makes a unique temporary directory; removed by RemoveTree.
std::string MakeTempDir();
void RemoveTree(const std::string& path);

/// A component that appends "<tag>:<Callback>" to a log for every callback it receives, and runs
/// an optional action inside each.
class Probe : public engine::Behaviour {
public:
    explicit Probe(CallLog* log_ = nullptr, std::string tag_ = "P") : log(log_), tag(std::move(tag_)) {}
    CallLog* log = nullptr;
    std::string tag = "P";
    std::function<void()> onCreate, onEnable, onStart, onUpdate, onLateUpdate, onFixedUpdate, onDisable, onDestroy;

    void OnCreate() override { Record("Create", onCreate); }
    void OnEnable() override { Record("Enable", onEnable); }
    void OnStart() override { Record("Start", onStart); }
    void OnUpdate() override { Record("Update", onUpdate); }
    void OnLateUpdate() override { Record("LateUpdate", onLateUpdate); }
    void OnFixedUpdate() override { Record("FixedUpdate", onFixedUpdate); }
    void OnDisable() override { Record("Disable", onDisable); }
    void OnDestroy() override { Record("Destroy", onDestroy); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume", {}); }
    void OnApplicationQuit() override { Record("Quit", {}); }

private:
    void Record(const char* what, const std::function<void()>& action) {
        if (log) {
            log->push_back(tag + ":" + what);
        }
        if (action) {
            action();
        }
    }
};

/// A probe that runs early, for execution-order tests.
class EarlyProbe : public Probe {
public:
    using Probe::Probe;
    static constexpr int kExecutionOrder = -3;
};
/// A probe that runs late.
class LateProbe : public Probe {
public:
    using Probe::Probe;
    static constexpr int kExecutionOrder = 100;
};

/// Adds a probe to `go` that records into `log` under `tag`.
template <class T = Probe> T& AddProbe(engine::GameObject& go, CallLog& log, std::string tag) {
    return go.AddComponent<T>(&log, std::move(tag));
}

} // namespace testsupport
