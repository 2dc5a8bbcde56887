/*
 * Checks the order, identity and lifetime rules of a callback list by logging each call as a
 * string and comparing the whole sequence. The fixture makes game objects whose component writes
 * to one shared vector, so the order of calls across targets becomes the order of entries. Later
 * cases alter the list from inside a running callback, toggle the subscribed object in its own
 * handler, and destroy the list during a call.
 */
#include <gtest/gtest.h>

#include "engine/core/CallbackList.h"
#include "tests/support/Fixture.h"

using namespace engine;

namespace {

class Target : public Behaviour {
public:
    // Must be set before a callback reaches this object, because the methods dereference it
    // unchecked; Make points it at the fixture's vector.
    std::vector<std::string>* log = nullptr;
    void Hit() { log->push_back(Name() + ":hit"); }
    void Value(int v) { log->push_back(Name() + ":" + std::to_string(v)); }
    void Flag(bool b) { log->push_back(Name() + (b ? ":true" : ":false")); }
};

class CallbackListTest : public testsupport::EngineTest {
protected:
    Target& Make(const std::string& name) {
        GameObject& go = GameObject::Create(name);
        Target& t = go.AddComponent<Target>();
        // The component's name prefixes each log entry, which is how the expectations tell targets
        // apart.
        t.SetName(name);
        t.log = &calls;
        return t;
    }
    std::vector<std::string> calls;
};

TEST_F(CallbackListTest, AuthoredEntriesRunBeforeListenersAndRemoveAllKeepsThem) {
    Target& a = Make("a");
    Target& b = Make("b");
    CallbackList<> list;
    list.AddListener(b, &Target::Hit);
    list.AddAuthored(a, &Target::Hit);
    list.Invoke();
    list.RemoveAllListeners();
    list.Invoke();
    // b was added first, yet a leads because authored entries go first; after the removal only a
    // is left.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:hit", "b:hit", "a:hit"}));
}

TEST_F(CallbackListTest, ListenersAreComparableSoOneCanBeRemovedAndDuplicatesCount) {
    Target& a = Make("a");
    CallbackList<int> list;
    list.AddListener(a, &Target::Value);
    list.AddListener(a, &Target::Value);
    auto id = list.AddListener([&](int v) { calls.push_back("fn:" + std::to_string(v)); });
    list.Invoke(1);
    // Removing by target and method takes one of the two equal entries, so "a:2" still appears
    // once. A lambda cannot be compared, so it is removed through its id.
    list.RemoveListener(a, &Target::Value);
    list.RemoveListener(id);
    list.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a:1", "fn:1", "a:2"}));
}

TEST_F(CallbackListTest, FixedAuthoredArgumentsIgnoreTheRaisedValue) {
    Target& a = Make("a");
    CallbackList<int> list;
    list.AddAuthoredFixed(a, &Target::Flag, true);
    list.AddAuthored(a, &Target::Value);
    // Flag receives the true stored at registration; 7 reaches only Value.
    list.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:true", "a:7"}));
}

TEST_F(CallbackListTest, DeadTargetsAreSkipped) {
    Target& a = Make("a");
    Target& b = Make("b");
    CallbackList<> list;
    list.AddAuthored(a, &Target::Hit);
    list.AddListener(b, &Target::Hit);
    DestroyImmediate(&a.GetGameObject());
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"b:hit"}));
}

TEST_F(CallbackListTest, ChangesDuringAnInvokeApplyToTheNextOne) {
    Target& a = Make("a");
    CallbackList<> list;
    // Declared ahead of the lambda that captures it by reference; it gets its value before the
    // first Invoke reads it.
    ListenerId second;
    list.AddListener([&] {
        calls.push_back("first");
        list.RemoveListener(second);
        list.AddListener(a, &Target::Hit);
    });
    second = list.AddListener([&] { calls.push_back("second"); });
    list.Invoke();
    list.Invoke();
    // A removal takes hold at once, so "second" never runs, while an addition waits for the next
    // call: a:hit first appears in the second Invoke.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "a:hit"}));
    // The first callback plus one a:hit added by each of the two calls. The second call also
    // removes an id that is already gone, which must do no harm.
    EXPECT_EQ(list.ListenerCount(), 3u);
}

// The next call sees exactly the net effect of what a call changed.
TEST_F(CallbackListTest, TheNextCallSeesTheNetEffectOfChangesMadeDuringACall) {
    struct Case {
        const char* name;
        std::function<void(CallbackList<>&, std::vector<std::string>&)> during;
        std::vector<std::string> next;
    };
    // The text is captured by value because the returned callback outlives this call; out must
    // outlive the list's use of it.
    auto say = [](std::vector<std::string>& out, std::string text) { return [&out, text] { out.push_back(text); }; };
    std::vector<Case> cases = {
        {"added then removed by id",
         [](CallbackList<>& list, std::vector<std::string>& out) {
             ListenerId id = list.AddListener([&out] { out.push_back("late"); });
             list.RemoveListener(id);
         },
         {"trigger"}},
        {"replaced twice",
         [say](CallbackList<>& list, std::vector<std::string>& out) {
             list.RemoveAllListeners();
             list.AddListener(say(out, "first set"));
             list.RemoveAllListeners();
             list.AddListener(say(out, "last set"));
         },
         {"last set"}},
        {"authored cleared after an authored add",
         [say](CallbackList<>& list, std::vector<std::string>& out) {
             list.AddAuthored(nullptr, say(out, "authored"));
             list.ClearAuthored();
         },
         {"trigger"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> out;
        CallbackList<> list;
        bool once = true;
        list.AddListener([&] {
            out.push_back("trigger");
            // exchange returns the old value and stores false, so the changes are made in the
            // first call only.
            if (std::exchange(once, false)) {
                c.during(list, out);
            }
        });
        list.Invoke();
        // Drops the output of the first call, so next describes the second call alone.
        out.clear();
        list.Invoke();
        EXPECT_EQ(out, c.next) << c.name;
    }
}

// Subscribes while enabled, as a toggle does with its button.
class Flipper : public Behaviour {
public:
    // OnEnable dereferences this, so it must be set before the object becomes active.
    CallbackList<>* click = nullptr;
    int flips = 0;
    int bounces = 2;
    void OnEnable() override { click->AddListener(*this, &Flipper::OnClick); }
    void OnDisable() override { click->RemoveListener(*this, &Flipper::OnClick); }
    void OnClick() {
        ++flips;
        // Every bounce unsubscribes and resubscribes while the click is being delivered. If a
        // fresh subscription ran in the same call, flips would grow by more than one.
        for (int i = 0; i < bounces; ++i) {
            GetGameObject().SetActive(false);
            GetGameObject().SetActive(true);
        }
    }
};

TEST_F(CallbackListTest, AHandlerThatDisablesAndReenablesItsObjectRunsOncePerCall) {
    CallbackList<> click;
    GameObject& go = GameObject::Create("toggle");
    // Kept inactive until click is assigned, so that OnEnable finds a list.
    go.SetActive(false);
    Flipper& f = go.AddComponent<Flipper>();
    f.click = &click;
    go.SetActive(true);
    for (int i = 1; i <= 3; ++i) {
        click.Invoke();
        EXPECT_EQ(f.flips, i);
    }
    EXPECT_EQ(click.ListenerCount(), 1u);
    DestroyImmediate(&go); // unsubscribes before the list goes
}

} // namespace

namespace {

TEST(CallbackListLifetimeTest, ACallbackMayDestroyTheListItIsCalledFrom) {
    auto list = std::make_unique<engine::CallbackList<int>>();
    std::vector<std::string> calls;
    std::string tag = "first";
    list->AddListener([&](int v) {
        // Frees the list that owns this lambda. Reading tag afterwards goes through the lambda's
        // captures, so Invoke has to keep the callable alive until it returns, and must then stop
        // before "second".
        list.reset(); // e.g. an ad destroyed inside its own close notification
        calls.push_back(tag + std::to_string(v)); // the running callback is still alive
    });
    list->AddListener([&](int) { calls.push_back("second"); });
    list->Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1"}));
    EXPECT_EQ(list, nullptr);
}

} // namespace
