/*
 * Checks which callbacks a component gets, in which order, and whether they run inside the
 * triggering call or later in a frame. Probes write "name:callback" entries to the fixture's log,
 * and tests clear it once the setup entries no longer matter. Creation, enabling and disabling
 * happen inside the call that causes them, Start and the updates wait for a frame, and a plain
 * Destroy waits for the end of one. After a destroy, tests ask a Ref whether the object still
 * exists.
 */
#include <gtest/gtest.h>

#include "tests/support/Fixture.h"

using namespace engine;
using testsupport::AddProbe;
using testsupport::CallLog;
using testsupport::Probe;

class LifecycleTest : public testsupport::EngineTest {
protected:
    /// Leaves fixed steps out of logs where they are not the point.
    void NoFixedSteps() { Eng().SetFixedDeltaTime(1000.0f); }
    CallLog calls;
};

TEST_F(LifecycleTest, ActiveObjectRunsCreateAndEnableInsideAddComponentThenStartBeforeFirstUpdate) {
    GameObject& go = GameObject::Create("a");
    AddProbe(go, calls, "A");
    EXPECT_EQ(calls, (CallLog{"A:Create", "A:Enable"}));
    Frames(2); // the first frame has no fixed step yet (1/60 < 0.02), the second has one
    EXPECT_EQ(calls, (CallLog{"A:Create", "A:Enable", "A:Start", "A:Update", "A:LateUpdate", "A:FixedUpdate",
                              "A:Update", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilFirstActivation) {
    GameObject& go = GameObject::Create("a");
    // The object has to be inactive before the probe is added, or creation would run inside
    // AddProbe.
    go.SetActive(false);
    AddProbe(go, calls, "A");
    Frames(1);
    EXPECT_TRUE(calls.empty());
    go.SetActive(true);
    EXPECT_EQ(calls, (CallLog{"A:Create", "A:Enable"}));
}

TEST_F(LifecycleTest, SetActiveTogglesRunEnableAndDisableInsideTheCallAndStartOnlyOnce) {
    NoFixedSteps();
    GameObject& go = GameObject::Create("a");
    AddProbe(go, calls, "A");
    Frames(1);
    calls.clear();
    go.SetActive(false);
    EXPECT_EQ(calls, (CallLog{"A:Disable"}));
    Frames(1);
    go.SetActive(true);
    Frames(1);
    // The frame spent inactive adds nothing, and enabling again brings no second Start.
    EXPECT_EQ(calls, (CallLog{"A:Disable", "A:Enable", "A:Update", "A:LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndAnInactiveChildStaysOff) {
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c", parent.GetTransform());
    GameObject& off = GameObject::Create("off", parent.GetTransform());
    off.SetActive(false);
    AddProbe(child, calls, "C");
    AddProbe(off, calls, "O");
    calls.clear();
    parent.SetActive(false);
    // The child's own flag stays set while its parent is off, which is how it knows to come back
    // when the parent does.
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    parent.SetActive(true);
    // O has no entry at all: its object has not been active since the probe was added, so it has
    // not even been created.
    EXPECT_EQ(calls, (CallLog{"C:Disable", "C:Enable"}));
    EXPECT_FALSE(off.ActiveInHierarchy());
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdatesButNotTheObject) {
    GameObject& go = GameObject::Create("a");
    Probe& p = AddProbe(go, calls, "A");
    Frames(1);
    calls.clear();
    p.SetEnabled(false);
    // With the default step this second frame is due a fixed step, so the log also shows that a
    // disabled component gets no FixedUpdate.
    Frames(1);
    p.SetEnabled(true);
    EXPECT_EQ(calls, (CallLog{"A:Disable", "A:Enable"}));
}

TEST_F(LifecycleTest, DeferredDestroyRunsDisableAndDestroyAtEndOfFrame) {
    GameObject& go = GameObject::Create("a");
    Probe& p = AddProbe(go, calls, "A");
    Ref<GameObject> handle(go);
    p.onUpdate = [&] {
        Destroy(&go);
        EXPECT_TRUE(handle.IsAlive()); // alive until the end of the frame
    };
    Frames(1);
    // LateUpdate still runs after the Destroy call made in Update, because teardown waits until
    // the frame's updates are done.
    EXPECT_EQ(calls, (CallLog{"A:Create", "A:Enable", "A:Start", "A:Update", "A:LateUpdate", "A:Disable",
                              "A:Destroy"}));
    EXPECT_FALSE(handle.IsAlive());
    // A Ref to a destroyed object throws on access instead of reaching freed memory.
    EXPECT_THROW(handle->Name(), MissingReferenceException);
}

TEST_F(LifecycleTest, ImmediateDestroyInsideStartRunsDisableAndDestroyBeforeReturning) {
    GameObject& parent = GameObject::Create("p");
    GameObject& child = GameObject::Create("c", parent.GetTransform());
    Probe& p = AddProbe(parent, calls, "P");
    AddProbe(child, calls, "C");
    Ref<GameObject> childHandle(child);
    p.onStart = [&] {
        DestroyImmediate(&parent);
        calls.push_back("returned");
        EXPECT_FALSE(childHandle.IsAlive());
    };
    Frames(2);
    // Teardown goes over the hierarchy twice, parent first: all disables, then all destroys. C has
    // no Start because it is destroyed before its turn, and the second frame adds nothing.
    EXPECT_EQ(calls, (CallLog{"P:Create", "P:Enable", "C:Create", "C:Enable", "P:Start", "P:Disable", "C:Disable",
                              "P:Destroy", "C:Destroy", "returned"}));
}

class SelfDestroyingOnCreate : public Behaviour {
public:
    // On an active object this runs inside AddComponent, between creation and enabling, so the
    // enable step has to notice that the component is gone.
    void OnCreate() override { DestroyImmediate(&GetGameObject()); }
    void OnEnable() override { enabled = true; }
    bool enabled = false;
};

TEST_F(LifecycleTest, ComponentDestroyedInItsCreationGetsNoEnableAndIsNotFound) {
    GameObject& go = GameObject::Create("dup");
    Ref<GameObject> handle(go);
    auto& c = go.AddComponent<SelfDestroyingOnCreate>();
    EXPECT_FALSE(c.enabled);
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(Eng().FindFirstObjectOfType<SelfDestroyingOnCreate>(), nullptr);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    GameObject& go = GameObject::Create("a");
    Probe& p = AddProbe(go, calls, "A");
    AddProbe(go, calls, "B");
    Destroy(&p);
    Frames(1);
    EXPECT_EQ(go.GetComponents<Probe>().size(), 1u);
    // A was marked for destruction before its first frame but still gets Start and both updates in
    // it, and is torn down afterwards.
    EXPECT_EQ(calls, (CallLog{"A:Create", "A:Enable", "B:Create", "B:Enable", "A:Start", "B:Start", "A:Update",
                              "B:Update", "A:LateUpdate", "B:LateUpdate", "A:Disable", "A:Destroy"}));
}

TEST_F(LifecycleTest, ExecutionOrderSortsEachPhaseWithCreationOrderBreakingTies) {
    GameObject& go = GameObject::Create("a");
    // Adding the probes while inactive holds back their creation, so that activation creates them
    // together and can sort them. On an active object each would be created as it was added, L
    // first.
    go.SetActive(false);
    AddProbe<testsupport::LateProbe>(go, calls, "L");
    AddProbe(go, calls, "D1");
    AddProbe<testsupport::EarlyProbe>(go, calls, "E");
    AddProbe(go, calls, "D2");
    go.SetActive(true);
    Frames(1);
    // Create and Enable run as a pair for each component before the next one is created, while
    // Start, Update and LateUpdate are separate passes over all four. D1 precedes D2 because it
    // was added first.
    EXPECT_EQ(calls,
              (CallLog{"E:Create", "E:Enable", "D1:Create", "D1:Enable", "D2:Create", "D2:Enable", "L:Create",
                       "L:Enable", "E:Start", "D1:Start", "D2:Start", "L:Start", "E:Update", "D1:Update", "D2:Update",
                       "L:Update", "E:LateUpdate", "D1:LateUpdate", "D2:LateUpdate", "L:LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectEnabledDuringUpdateStartsNextFrame) {
    NoFixedSteps();
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    b.SetActive(false);
    Probe& pa = AddProbe(a, calls, "A");
    AddProbe(b, calls, "B");
    Frames(1);
    calls.clear();
    pa.onUpdate = [&] {
        b.SetActive(true);
        pa.onUpdate = nullptr;
    };
    Frames(2);
    // B is created and enabled inside SetActive, in the middle of A's Update, but gets no Update
    // or LateUpdate in that frame. Its Start then comes ahead of A's Update in the next.
    EXPECT_EQ(calls, (CallLog{"A:Update", "B:Create", "B:Enable", "A:LateUpdate", "B:Start",
                              "A:Update", "B:Update", "A:LateUpdate", "B:LateUpdate"}));
}

TEST_F(LifecycleTest, FailureInACallbackIsLoggedAndEndsOnlyThatCallback) {
    GameObject& go = GameObject::Create("a");
    Probe& p = AddProbe(go, calls, "A");
    AddProbe(go, calls, "B");
    int updates = 0;
    p.onUpdate = [&] {
        ++updates;
        throw InvalidOperationException("boom");
    };
    Frames(2);
    // A second call shows that throwing does not disable the component, and B's count shows that
    // the rest of the pass goes on.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "B:Update"), 2);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Exception, "boom"));
}

TEST_F(LifecycleTest, PauseAndQuitReachEnabledBehavioursAndQuitTearsDown) {
    GameObject& go = GameObject::Create("a");
    AddProbe(go, calls, "A");
    calls.clear();
    Eng().SetApplicationPaused(true);
    Eng().SetApplicationPaused(false);
    Eng().Quit();
    // No frame is run here, so these callbacks come from the calls themselves and reach a
    // component that has not started. Quit also tears the object down before it returns.
    EXPECT_EQ(calls, (CallLog{"A:Pause", "A:Resume", "A:Quit", "A:Disable", "A:Destroy"}));
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPlacementAndFollowsActivation) {
    GameObject& parent = GameObject::Create("p");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    parent.SetActive(false);
    GameObject& go = GameObject::Create("a");
    go.GetTransform().SetPosition({12, 4, 0});
    AddProbe(go, calls, "A");
    // The local position is worked out again so that the world position holds: (12 - 10) / 2 = 1
    // and 4 / 2 = 2. Joining an inactive parent disables A inside this call.
    go.GetTransform().SetParent(&parent.GetTransform());
    EXPECT_EQ(go.GetTransform().Position(), (Vector3{12, 4, 0}));
    EXPECT_EQ(go.GetTransform().LocalPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(calls, (CallLog{"A:Create", "A:Enable", "A:Disable"}));
    EXPECT_EQ(parent.GetTransform().Find("a"), &go.GetTransform());
}
