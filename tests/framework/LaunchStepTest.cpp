/*
 * Checks the launch step of a scene launcher: prepare the pool, make every template at the scene
 * root, then initialize the entities of the new objects. The fixture registers templates whose
 * probes log "tag:Operation" into one list, so a whole launch can be compared as a single
 * sequence. Tests build a launcher, clear the log of setup noise, and run one frame, in which the
 * launcher's start callback performs the step. The parameterised cases stop the step at different
 * points and compare what had been done until then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/core/BaseLauncher.h"
#include "framework/core/BaseMono.h"
#include "framework/object_pooling/Pools.h"
#include "tests/support/Fixture.h"

using engine::GameObject;
using engine::LogLevel;
using Sorvane::ObjectPooling::Pools;
using testsupport::CallLog;

namespace {

/// Records "<tag>:<Operation>" for enabling, initialising and cleaning up; fails in Initialize when told to.
class LaunchProbe : public Sorvane::Core::BaseMono {
public:
    CallLog* calls = nullptr;
    std::string tag;
    bool failInitialize = false;

    void DoEnable() override { Record("DoEnable"); }
    void Initialize() override {
        // Logged before the check below, so the call that fails still appears as the last entry of
        // its launch.
        Record("Initialize");
        if (failInitialize) {
            throw engine::InvalidOperationException(tag + " cannot initialise");
        }
    }
    void CleanUp() override { Record("CleanUp"); }

private:
    // Null until set: a probe added to an active object is enabled inside AddComponent.
    void Record(const char* what) {
        if (calls) {
            calls->push_back(tag + ":" + what);
        }
    }
};

/// Runs the launch step on its first frame, as a scene launcher does.
class FirstFrameLauncher : public Sorvane::Core::BaseLauncher {
public:
    // Waiting for the first frame gives the test time to fill in the prefabs and the pool after
    // the component has been added to an active object.
    void OnStart() override { Initialize(); }
};

// Keeps the log, the shared pool asset and the tag of the probe that is to fail. Template builders
// capture the fixture, so the probes they make write to its log.
class LaunchStepTest : public testsupport::EngineTest {
protected:
    LaunchStepTest() {
        // A: two entities on the root; child A1 (with grandchild A1x) and the inactive child A2.
        Eng().RegisterTemplate("A", [this]() -> GameObject& {
            auto& a = GameObject::Create("A");
            AddProbe(a, "A");
            AddProbe(a, "A+");
            auto& a1 = GameObject::Create("A1", a.GetTransform());
            AddProbe(a1, "A1");
            auto& a1x = GameObject::Create("A1x", a1.GetTransform());
            AddProbe(a1x, "A1x");
            auto& a2 = GameObject::Create("A2", a.GetTransform());
            // Deactivated before the probe is added, so this entity is not enabled at launch.
            // Expected logs have "A2:Initialize" but no "A2:DoEnable".
            a2.SetActive(false);
            AddProbe(a2, "A2");
            return a;
        });
        Eng().RegisterTemplate("B", [this]() -> GameObject& {
            auto& b = GameObject::Create("B");
            AddProbe(GameObject::Create("B1", b.GetTransform()), "B1");
            return b;
        });
        Eng().RegisterTemplate("Pooled", [this]() -> GameObject& {
            auto& p = GameObject::Create("Pooled");
            AddProbe(p, "Pooled");
            return p;
        });
        pools = &Eng().CreateAsset<Pools>("Pools");
        // One template with a count of 1, which is why a launch logs a single pair of
        // "Pooled:DoEnable" and "Pooled:CleanUp".
        pools->poolDatas = {{Eng().FindTemplate("Pooled"), 1}};
    }

    void AddProbe(GameObject& go, const std::string& tag) {
        auto& probe = go.AddComponent<LaunchProbe>();
        probe.calls = &calls;
        probe.tag = tag;
        // Read when a builder runs, so a test must set failOn before it has MakeLauncher look up
        // the templates.
        probe.failInitialize = tag == failOn;
    }

    /// A launcher of these templates ("" for an empty entry) that launches on the next frame.
    FirstFrameLauncher& MakeLauncher(const std::vector<std::string>& names, bool withPool = true) {
        auto& launcher = GameObject::Create("Launcher").AddComponent<FirstFrameLauncher>();
        for (const std::string& name : names) {
            launcher.prefabs.push_back(name.empty() ? nullptr : Eng().FindTemplate(name));
        }
        // Leaving the pool unset is the way a case makes the step fail at its very start.
        if (withPool) {
            launcher.pools = pools;
        }
        return launcher;
    }

    // Returns root names in scene order. Objects made from a template are recognised by the
    // "(Clone)" ending.
    std::vector<std::string> ActiveSceneRoots() const {
        std::vector<std::string> names;
        for (auto& root : engine::Engine::Current().ActiveScene().RootObjects()) {
            names.push_back(root->Name());
        }
        return names;
    }

    Pools* pools = nullptr;
    CallLog calls;
    std::string failOn;
};

TEST_F(LaunchStepTest, MakesEveryTemplateAtTheSceneRootThenInitializesAllEntitiesInHierarchyOrder) {
    // An entity that is in the scene before the launch. No "Scene:" entry may appear in the log,
    // since the step initializes only what it made itself.
    AddProbe(GameObject::Create("AlreadyThere"), "Scene");
    MakeLauncher({"A", "B"});
    // Drops whatever setup has logged, so the comparison below covers the launch alone.
    calls.clear();

    Frames(1);

    EXPECT_EQ(calls, (CallLog{// the pool first, its instance made and put away
                              "Pooled:DoEnable", "Pooled:CleanUp",
                              // every object made, active entities enabled at once
                              "A:DoEnable", "A+:DoEnable", "A1:DoEnable", "A1x:DoEnable", "B1:DoEnable",
                              // then every entity of the new objects, depth-first, the inactive one included
                              "A:Initialize", "A+:Initialize", "A1:Initialize", "A1x:Initialize", "A2:Initialize",
                              "B1:Initialize"}));
    // New objects are appended as roots of the scene and not placed under the launcher.
    EXPECT_EQ(ActiveSceneRoots(), (std::vector<std::string>{"AlreadyThere", "Launcher", "A(Clone)", "B(Clone)"}));
    EXPECT_TRUE(pools->Initialized());
    EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
}

struct LaunchCase {
    const char* name;
    std::vector<std::string> prefabs;
    bool withPool;
    // Tag of the probe whose Initialize throws. It names an entity, not a template: "A1" is a
    // child inside template A.
    std::string failOn;
    // The full log up to the point where the step stops. With "A1" failing, both templates are
    // made and enabled, then A, A+ and A1 are initialized, and A1x, A2 and B1 have no Initialize
    // entry.
    CallLog expected;
    // Roots that remain after the step. Objects made before a failure are not taken back: a null
    // entry after B leaves "B(Clone)" in the scene.
    std::vector<std::string> madeRoots;
    bool reportsError;
};

class LaunchStepCaseTest : public LaunchStepTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchStepCaseTest, StepStopsWhereTheCaseSays) {
    const LaunchCase& c = GetParam();
    // Set ahead of MakeLauncher, because the probes compare their tags with it while the templates
    // are built.
    failOn = c.failOn;
    MakeLauncher(c.prefabs, c.withPool);
    calls.clear();

    Frames(1);

    EXPECT_EQ(calls, c.expected);
    std::vector<std::string> roots{"Launcher"};
    roots.insert(roots.end(), c.madeRoots.begin(), c.madeRoots.end());
    EXPECT_EQ(ActiveSceneRoots(), roots);
    EXPECT_EQ(log.Count(LogLevel::Exception), c.reportsError ? 1u : 0u);
    // The pool comes first in the step, so it is prepared even in cases that fail later. Only a
    // launcher without a pool leaves it untouched.
    EXPECT_EQ(pools->Initialized(), c.withPool);

    // The failure ended only that callback: the next frame runs normally.
    log.Clear();
    Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LaunchStepCaseTest,
    ::testing::Values(
        LaunchCase{"EmptyListOnlyPreparesThePool", {}, true, "", {"Pooled:DoEnable", "Pooled:CleanUp"}, {}, false},
        LaunchCase{"MissingPoolMakesNothing", {"A", "B"}, false, "", {}, {}, true},
        LaunchCase{"EmptyEntryStopsThereWithoutInitializing",
                   {"B", "", "A"},
                   true,
                   "",
                   {"Pooled:DoEnable", "Pooled:CleanUp", "B1:DoEnable"},
                   {"B(Clone)"},
                   true},
        LaunchCase{"FailingInitializeEndsTheStep",
                   {"A", "B"},
                   true,
                   "A1",
                   {"Pooled:DoEnable", "Pooled:CleanUp", "A:DoEnable", "A+:DoEnable", "A1:DoEnable", "A1x:DoEnable",
                    "B1:DoEnable", "A:Initialize", "A+:Initialize", "A1:Initialize"},
                   {"A(Clone)", "B(Clone)"},
                   true}),
    [](const ::testing::TestParamInfo<LaunchCase>& info) { return std::string(info.param.name); });

TEST_F(LaunchStepTest, SecondLaunchWithTheSamePoolLeavesThePoolAsItWas) {
    MakeLauncher({"B"});
    Frames(1);
    // Container and queue are remembered after the first launch. The queue is copied by value,
    // because comparing through the pointer alone would compare the queue with itself.
    engine::Transform* container = pools->Container();
    const Pools::Queue* queue = pools->FindQueue(Eng().FindTemplate("Pooled"));
    ASSERT_NE(queue, nullptr);
    const Pools::Queue before = *queue;
    // Clears the first launch from the log, so any "Pooled:" entry afterwards would mean that the
    // pool was filled a second time.
    calls.clear();

    // A second launcher is needed, since the first one has already had its start callback.
    MakeLauncher({"B"});
    Frames(1);

    EXPECT_EQ(calls, (CallLog{"B1:DoEnable", "B1:Initialize"}));
    EXPECT_EQ(pools->Container(), container);
    // Equal contents show that the second launch neither added instances nor replaced the pooled
    // ones.
    EXPECT_EQ(*pools->FindQueue(Eng().FindTemplate("Pooled")), before);
}

} // namespace
