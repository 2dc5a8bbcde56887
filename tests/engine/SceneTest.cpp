/*
 * Checks scene loading, object lookup, templates, assets and preferences, mostly by comparing an
 * ordered log of lifecycle calls. Probes placed on objects append entries such as "A1:Disable" to
 * one shared log, so a typical test builds objects, clears the log, advances some frames and
 * compares what was written. A requested load takes effect only inside a later frame, so a test
 * must advance at least one before it looks at the new scene. The scenes A and B are registered
 * again for each test.
 */
#include <gtest/gtest.h>

#include "engine/platform/PreferenceStore.h"
#include "tests/support/Fixture.h"

using namespace engine;
using testsupport::AddProbe;
using testsupport::CallLog;
using testsupport::EarlyProbe;
using testsupport::Probe;

namespace {

class SceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // With a fixed step this long, the few short frames of a test stay far below one step, and
        // the expected logs hold no fixed-step entries.
        Eng().SetFixedDeltaTime(1000.0f);
        Eng().RegisterScene("A", [this] {
            GameObject& a = GameObject::Create("a1");
            AddProbe(a, calls, "A1");
        });
        // The root gets its probe before the child, but the child's probe has the earlier
        // execution order. Creation order and execution order therefore disagree, and a log that
        // starts with "B2early" shows that execution order decides.
        Eng().RegisterScene("B", [this] {
            GameObject& root = GameObject::Create("b1");
            AddProbe(root, calls, "B1");
            GameObject& child = GameObject::Create("b2", root.GetTransform());
            AddProbe<EarlyProbe>(child, calls, "B2early");
        });
    }
    // Written by the probes of both scenes, by reference. Tests clear it after their setup so that
    // a comparison covers only the step under test.
    CallLog calls;
};

TEST_F(SceneTest, SingleLoadDestroysTheOldSceneBeforeCreatingTheNewInExecutionOrder) {
    Eng().LoadScene("A");
    Frames(1);
    // Drops the entries from A's own creation and first frame, which would otherwise precede the
    // swap in the log.
    calls.clear();
    Eng().LoadScene("B");
    EXPECT_TRUE(calls.empty()); // applies at the start of the next frame
    Frames(1);
    // Everything here happens in one frame. The old scene is torn down first, then each new object
    // is created and enabled as a pair, and after that Start, Update and LateUpdate each run over
    // all the objects before the next phase begins.
    EXPECT_EQ(calls, (CallLog{"A1:Disable", "A1:Destroy", "B2early:Create", "B2early:Enable", "B1:Create",
                              "B1:Enable", "B2early:Start", "B1:Start", "B2early:Update", "B1:Update",
                              "B2early:LateUpdate", "B1:LateUpdate"}));
    EXPECT_EQ(Eng().ActiveScene().Name(), "B");
}

TEST_F(SceneTest, AnObjectMadeWhileTheOldSceneIsTornDownLivesInTheIncomingScene) {
    Ref<GameObject> late;
    Eng().RegisterScene("Maker", [&] {
        Probe& p = AddProbe(GameObject::Create("maker"), calls, "Old");
        // Runs in the middle of the switch to B, when the old scene is already going away. The
        // captured locals are still alive then, because the teardown happens inside this test's
        // own frames.
        p.onDestroy = [&] {
            late = &GameObject::Create("late");
            AddProbe(*late, calls, "Late");
        };
    });
    Eng().LoadScene("Maker");
    Frames(1);
    calls.clear();
    Eng().LoadScene("B");
    Frames(2);
    ASSERT_TRUE(late);
    EXPECT_EQ(late->GetScene(), &Eng().ActiveScene());
    EXPECT_TRUE(late->ActiveInHierarchy());
    // The old scene is gone before anything of the new one is created; the late object joins the new one's
    // activation, by execution order and then creation order (it was made before the scene's own objects).
    CallLog expected{"Old:Disable", "Old:Destroy", "B2early:Create", "B2early:Enable",
                     "Late:Create", "Late:Enable", "B1:Create",      "B1:Enable"};
    // The length must be checked before the slice below, since an iterator past the end would be
    // undefined behaviour. Only the front of the log is compared, because two frames also add
    // Start and update entries after it.
    ASSERT_GE(calls.size(), expected.size());
    EXPECT_EQ(CallLog(calls.begin(), calls.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Late:Start"), calls.end());
}

TEST_F(SceneTest, AChildMadeUnderAnObjectBeingDestroyedGoesWithItAndIsNamedInAWarning) {
    GameObject& parent = GameObject::Create("parent");
    Ref<GameObject> child;
    Probe& p = AddProbe(parent, calls, "P");
    // Adds a child to a parent whose destruction is already under way. The new child must not
    // outlive it, so the reference tests false afterwards.
    p.onDestroy = [&] { child = &GameObject::Create("orphan", parent.GetTransform()); };
    Destroy(&parent);
    Frames(1);
    EXPECT_FALSE(child);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "'orphan' was made under 'parent'"));
}

// While activation is held, the old scene stays in place and the new one is not built. Progress
// reads 0.3 after one frame, 0.9 after three and still 0.9 after six, so a caller that waits for
// 1.0 before allowing activation would wait forever.
TEST_F(SceneTest, AsyncLoadStopsAtNinetyPercentUntilActivationIsAllowed) {
    Eng().LoadScene("A");
    Frames(1);
    calls.clear();
    auto op = Eng().LoadSceneAsync("B");
    ASSERT_TRUE(op);
    op->SetAllowSceneActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        progress.push_back(op->Progress());
    }
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    EXPECT_FLOAT_EQ(progress[5], 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "B1:Create"), 0);
    op->SetAllowSceneActivation(true);
    // A keeps updating during the six waiting frames and fills the log. Clearing it makes the
    // first entry the first thing the activation frame does, which is to disable A's object.
    calls.clear();
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(calls.front(), "A1:Disable");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "B1:Create"), 1);
}

// A failed lookup returns null instead of an operation, so callers have to test the result before
// they use it.
TEST_F(SceneTest, UnknownSceneIsAnErrorAndLoadsNothing) {
    EXPECT_EQ(Eng().LoadSceneAsync("Nope"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Nope"));
}

TEST_F(SceneTest, KeptAliveObjectsSurviveLoadsAndStayFindable) {
    GameObject& keeper = GameObject::Create("keeper");
    GameObject& child = GameObject::Create("child", keeper.GetTransform());
    AddProbe(child, calls, "K");
    KeepAlive(child); // moves the whole root
    Eng().LoadScene("A");
    Frames(2);
    // Only the child was passed to KeepAlive, so finding its parent in the kept scene shows that
    // the move applies from the root down.
    EXPECT_EQ(keeper.GetScene(), Eng().KeepAliveScene());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "K:Destroy"), 0);
    EXPECT_NE(Eng().FindFirstObjectOfType<Probe>(), nullptr);
}

// The inactive object comes first and carries an enabled component, while the active one carries a
// disabled component. Getting the second shows that the object's state counts and the component's
// flag does not.
TEST_F(SceneTest, FindFirstObjectOfTypeIgnoresTheEnabledFlagButNeedsAnActiveObject) {
    GameObject& off = GameObject::Create("off");
    off.SetActive(false);
    off.AddComponent<Probe>();
    GameObject& on = GameObject::Create("on");
    Probe& disabled = on.AddComponent<Probe>();
    disabled.SetEnabled(false);
    EXPECT_EQ(Eng().FindFirstObjectOfType<Probe>(), &disabled);
}

TEST_F(SceneTest, SearchesFollowHierarchyOrderAndTheInactiveFlag) {
    GameObject& root = GameObject::Create("root");
    GameObject& a = GameObject::Create("a", root.GetTransform());
    GameObject& a1 = GameObject::Create("a1", a.GetTransform());
    GameObject& b = GameObject::Create("b", root.GetTransform());
    // The probes are added in the order b, a1, a, which differs from the hierarchy order a, a1, b.
    // The results below can therefore come only from walking the tree, parents before children and
    // siblings in creation order.
    Probe& pb = b.AddComponent<Probe>(nullptr, "b");
    Probe& pa1 = a1.AddComponent<Probe>(nullptr, "a1");
    Probe& pa = a.AddComponent<Probe>(nullptr, "a");
    a1.SetActive(false);
    auto names = [](const std::vector<Probe*>& v) {
        std::vector<std::string> out;
        for (auto* p : v) {
            out.push_back(p->tag);
        }
        return out;
    };
    EXPECT_EQ(names(root.GetComponentsInChildren<Probe>(true)), (std::vector<std::string>{"a", "a1", "b"}));
    EXPECT_EQ(names(root.GetComponentsInChildren<Probe>(false)), (std::vector<std::string>{"a", "b"}));
    // The root has no probe of its own, so the search goes down and stops at the first match.
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &pa);
    EXPECT_EQ(a1.GetComponentInParent<Probe>(), &pa); // a1 itself is inactive: skipped
    // The upward search begins at the object itself, so b finds its own probe.
    EXPECT_EQ(b.GetComponentInParent<Probe>(), &pb);
    (void)pa1;
}

// --- Templates -------------------------------------------------------------------------------

TEST_F(SceneTest, InstantiateBuildsWithActivationHeldThenActivatesTheTreeInOrder) {
    Template& t = Eng().RegisterTemplate("Popup", [this]() -> GameObject& {
        GameObject& root = GameObject::Create("Popup");
        AddProbe(root, calls, "Root");
        // Logged after the root's probe has been added. It still comes first in the expected log,
        // which shows that Create and Enable wait until the builder has returned.
        calls.push_back("built-root");
        GameObject& inner = GameObject::Create("Inner", root.GetTransform());
        AddProbe<EarlyProbe>(inner, calls, "Inner");
        GameObject& hidden = GameObject::Create("Hidden", root.GetTransform());
        // An object switched off by the builder stays off when the tree is activated. Its probe
        // logs nothing, yet the object is part of the clone and can be found by name.
        hidden.SetActive(false);
        AddProbe(hidden, calls, "Hidden");
        return root;
    });
    GameObject& parent = GameObject::Create("Canvas");
    GameObject& clone = Instantiate(t, &parent.GetTransform());
    EXPECT_EQ(calls, (CallLog{"built-root", "Inner:Create", "Inner:Enable", "Root:Create", "Root:Enable"}));
    EXPECT_EQ(clone.Name(), "Popup(Clone)");
    EXPECT_EQ(clone.Parent(), &parent);
    EXPECT_NE(clone.GetTransform().Find("Hidden"), nullptr);
}

TEST_F(SceneTest, InstantiateWithoutParentLandsAtTheRootOfTheActiveScene) {
    // Registered before the scene load and used after it, so the template has to outlast the scene
    // that was active at registration.
    Template& t = Eng().RegisterTemplate("Ticker", []() -> GameObject& { return GameObject::Create("Ticker"); });
    Eng().LoadScene("A");
    Frames(1);
    GameObject& go = Instantiate(t);
    EXPECT_EQ(go.GetScene(), &Eng().ActiveScene());
    EXPECT_EQ(go.Parent(), nullptr);
}

// --- Assets ----------------------------------------------------------------------------------

class CounterAsset : public Asset {
public:
    int initial = 0;
    // Starts at a value that differs from the one the hook copies in, so a hook that did not run
    // would show.
    int runtime = -1;
    int loads = 0;
    void OnAfterLoad() override {
        // The working value is derived from the configured one, so each load or reload discards
        // changes made to it at run time.
        runtime = initial;
        ++loads;
    }
};

TEST_F(SceneTest, AssetsLoadOnceWithTheirAfterLoadHookAndReloadRunsItAgain) {
    // The callback sets the configured value before the hook runs, which is why the runtime value
    // is 3 after the first load.
    Eng().RegisterAsset<CounterAsset>("money", [](CounterAsset& a) { a.initial = 3; });
    CounterAsset* a = Eng().LoadAsset<CounterAsset>("money");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->runtime, 3);
    a->runtime = 10;
    // A second load returns the same object and does not run the hook again, so the change to 10
    // is kept and the count stays at 1. The reload below then works in place and brings the value
    // back to 3.
    EXPECT_EQ(Eng().LoadAsset<CounterAsset>("money"), a);
    EXPECT_EQ(a->loads, 1);
    Eng().ReloadAsset(*a);
    EXPECT_EQ(a->runtime, 3);
    EXPECT_EQ(Eng().LoadAsset<CounterAsset>("missing"), nullptr);
}

// --- Preferences through the engine ---------------------------------------------------------

TEST_F(SceneTest, PreferencesSurviveARestartAfterPauseFlushes) {
    // The stored 0 differs from the fallback of 1 used when reading, so a lost value could not
    // pass for a saved one.
    Eng().Prefs().SetInt("Music", 0);
    Eng().Prefs().SetString("Language", "ko");
    // Pausing is what writes the preferences out here. The restart by itself saves nothing, as the
    // next test shows.
    Eng().SetApplicationPaused(true);
    Restart();
    EXPECT_EQ(Eng().Prefs().GetInt("Music", 1), 0);
    EXPECT_EQ(Eng().Prefs().GetString("Language", "en"), "ko");
}

TEST_F(SceneTest, PreferencesWrittenWithoutAFlushAreLostOnACrash) {
    Eng().Prefs().SetInt("CurrentDay", 4);
    Restart(); // the engine is dropped without pause or quit
    // The fallback comes back instead of 4, because the value existed only in the dropped engine's
    // memory.
    EXPECT_EQ(Eng().Prefs().GetInt("CurrentDay", 0), 0);
}

} // namespace
