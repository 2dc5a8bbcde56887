/*
 * Drives event listeners and dispatchers through an engine fixture and checks when an event
 * reaches a response and in what order. The base fixture's helper builds a listener on an inactive
 * object, wires event and response, and leaves activation to the test, since activation is what
 * registers the listener. A raise then runs the response on a Receiver, which appends its tag to a
 * shared call log that the test compares as a whole. The dispatcher fixture reuses that helper and
 * adds a component that does the raising. Errors inside engine callbacks are counted through the
 * fixture's log, while a direct call lets them through to the caller.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "framework/events/CombinedEventListener.h"
#include "framework/events/Event.h"
#include "framework/events/EventDispatcher.h"
#include "framework/events/EventListener.h"
#include "framework/events/IntegerEventListener.h"
#include "tests/support/Fixture.h"

using engine::GameObject;
using engine::LogLevel;
using namespace Sorvane::Events;
using testsupport::CallLog;

namespace {

/// The target of authored responses.
class Receiver : public engine::Behaviour {
public:
    // Has to be set before any response runs, because both callbacks write through it unchecked.
    CallLog* calls = nullptr;
    std::string tag = "R";
    void OnPing() { calls->push_back(tag); }
    void OnNumber(int32_t value) { calls->push_back(tag + "=" + std::to_string(value)); }
};

/// A default-order component that raises an integer event as soon as it is enabled.
class EnableRaiser : public engine::Behaviour {
public:
    // Wired while the template is built, since OnEnable uses it at once.
    engine::Ref<IntegerEvent> event;
    void OnEnable() override { event->Raise(3); }
};

/// A listener whose entity operations must never run: its callbacks replace the entity sequences.
class RecordingListener : public EventListener {
public:
    CallLog* calls = nullptr;
    void BindVariable() override { calls->push_back("BindVariable"); }
    void DoEnable() override { calls->push_back("DoEnable"); }
    void DoDisable() override { calls->push_back("DoDisable"); }
};

// Owns the log that each Receiver writes to, plus one receiver on an object of its own for tests
// whose target must lie outside the listener's object.
class EventListenerTest : public testsupport::EngineTest {
protected:
    EventListenerTest() {
        receiver = &GameObject::Create("Receiver").AddComponent<Receiver>();
        receiver->calls = &calls;
    }

    /// A listener on an inactive object, wired to `event` and to the receiver under `tag`.
    template <class TListener, class TEvent> TListener& MakeListener(TEvent* event, const std::string& tag) {
        auto& go = GameObject::Create(tag);
        // Deactivated before the component is added. On an active object the listener would be
        // enabled inside AddComponent, before its event and response are set.
        go.SetActive(false);
        auto& listener = go.AddComponent<TListener>();
        // CombinedEventListener has no `event` member but a list, so the check drops this
        // assignment for it and the caller fills `events` itself.
        if constexpr (requires { listener.event; }) {
            listener.event = event;
        }
        // Each listener gets its own receiver on its own object, so a log entry tells which
        // listener responded.
        auto& target = go.AddComponent<Receiver>();
        target.calls = &calls;
        target.tag = tag;
        // The event's type selects the handler: an integer event raised with 7 logs "L=7", a plain
        // event logs just "L".
        if constexpr (std::is_same_v<TEvent, IntegerEvent>) {
            listener.response.AddAuthored(target, &Receiver::OnNumber);
        } else {
            listener.response.AddAuthored(target, &Receiver::OnPing);
        }
        return listener;
    }

    CallLog calls;
    Receiver* receiver = nullptr;
};

TEST_F(EventListenerTest, IntegerListenerInvokesItsResponseWithTheRaisedValue) {
    auto& event = Eng().CreateAsset<IntegerEvent>("I");
    MakeListener<IntegerEventListener>(&event, "L").GetGameObject().SetActive(true);
    event.Raise(7);
    EXPECT_EQ(calls, (CallLog{"L=7"}));
}

TEST_F(EventListenerTest, AListenerIsReachedExactlyWhileEnabledInAnActiveObject) {
    auto& event = Eng().CreateAsset<Event>("E");
    EventListener& listener = MakeListener<EventListener>(&event, "L");
    GameObject& go = listener.GetGameObject();
    // Six raises follow in this test, and only the ones at which both the object is active and the
    // component is enabled may leave an entry.
    event.Raise(); // inactive: not registered
    go.SetActive(true);
    event.Raise();
    listener.SetEnabled(false);
    event.Raise();
    listener.SetEnabled(true);
    event.Raise();
    go.SetActive(false);
    event.Raise();
    go.SetActive(true);
    engine::Destroy(&go);
    // The frame runs between Destroy and the last raise, so this checks the listener after a full
    // frame, not a raise made in the same frame as the Destroy.
    Frames(1);
    event.Raise();
    EXPECT_EQ(calls, (CallLog{"L", "L"}));
}

TEST_F(EventListenerTest, TheListenerEnabledLastRespondsFirst) {
    auto& event = Eng().CreateAsset<Event>("E");
    EventListener& first = MakeListener<EventListener>(&event, "L1");
    EventListener& second = MakeListener<EventListener>(&event, "L2");
    first.GetGameObject().SetActive(true);
    second.GetGameObject().SetActive(true);
    event.Raise();
    // L1 was activated first and L2 second, so the walk from the last registration to the first
    // gives L2, L1. The order of creation plays no part.
    EXPECT_EQ(calls, (CallLog{"L2", "L1"}));
}

TEST_F(EventListenerTest, CombinedListenerRespondsOnceToAnyOfItsEventsWhileEnabled) {
    auto& e1 = Eng().CreateAsset<Event>("E1");
    auto& e2 = Eng().CreateAsset<Event>("E2");
    // The cast gives the template an event type to deduce. A bare nullptr would not match
    // `TEvent*`, and Event also selects the handler without a value.
    CombinedEventListener& listener = MakeListener<CombinedEventListener>(static_cast<Event*>(nullptr), "C");
    // e1 is listed twice on purpose: its raise must still give one entry, because a second
    // registration of the same listener is ignored.
    listener.events = {&e1, &e2, &e1};
    listener.GetGameObject().SetActive(true);
    e1.Raise();
    e2.Raise();
    EXPECT_EQ(calls, (CallLog{"C", "C"}));
    // Disabling has to take the listener off both events, so the log stays at two entries after
    // two more raises.
    listener.SetEnabled(false);
    e1.Raise();
    e2.Raise();
    EXPECT_EQ(calls, (CallLog{"C", "C"}));
    EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
}

TEST_F(EventListenerTest, AMissingEventFailsTheEnableAndRegistersNothingAfterIt) {
    auto& e1 = Eng().CreateAsset<Event>("E1");
    auto& e2 = Eng().CreateAsset<Event>("E2");
    EventListener& single = MakeListener<EventListener>(static_cast<Event*>(nullptr), "S");
    CombinedEventListener& combined = MakeListener<CombinedEventListener>(static_cast<Event*>(nullptr), "C");
    // The null sits between two valid events, which shows where the enable stops: e1 is already
    // registered and e2 is not reached.
    combined.events = {&e1, nullptr, &e2};

    single.GetGameObject().SetActive(true);
    combined.GetGameObject().SetActive(true);
    // One exception for each of the two listeners. The engine logs a failing enable, so SetActive
    // itself returns normally.
    EXPECT_EQ(log.Count(LogLevel::Exception), 2u);
    e1.Raise();
    e2.Raise();
    // The single entry comes from e1. The raise of e2 finds no listener.
    EXPECT_EQ(calls, (CallLog{"C"}));

    combined.GetGameObject().SetActive(false);
    // Disabling walks the same list and fails at the same null, hence the third exception. By then
    // e1 has been released, so its next raise adds nothing.
    EXPECT_EQ(log.Count(LogLevel::Exception), 3u);
    e1.Raise();
    EXPECT_EQ(calls, (CallLog{"C"}));
}

TEST_F(EventListenerTest, ListenersNeverRunTheEntitySequences) {
    auto& event = Eng().CreateAsset<Event>("E");
    auto& go = GameObject::Create("L");
    go.SetActive(false);
    auto& listener = go.AddComponent<RecordingListener>();
    listener.calls = &calls;
    listener.event = &event;
    listener.tick = true; // without a ticker the entity sequence would fail
    // One full enable and disable cycle. The empty log shows that none of the three overrides was
    // called.
    go.SetActive(true);
    go.SetActive(false);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
}

TEST_F(EventListenerTest, ListenersRegisterBeforeDefaultOrderComponentsOfTheSameTemplateEnable) {
    auto& event = Eng().CreateAsset<IntegerEvent>("I");
    Eng().RegisterTemplate("Screen", [this, &event]() -> GameObject& {
        auto& root = GameObject::Create("Screen");
        // The raiser sits on the root, above the listener's object, and raises during its own
        // enable. Only a listener that registers earlier than default-order components can hear
        // that one raise.
        root.AddComponent<EnableRaiser>().event = &event;
        auto& child = GameObject::Create("Listener", root.GetTransform());
        auto& listener = child.AddComponent<IntegerEventListener>();
        listener.event = &event;
        // The target is the fixture's receiver outside the template, which is why the entry
        // carries its tag: "R=3".
        listener.response.AddAuthored(*receiver, &Receiver::OnNumber);
        return root;
    });
    engine::Instantiate(*Eng().FindTemplate("Screen"));
    EXPECT_EQ(calls, (CallLog{"R=3"}));
}

TEST_F(EventListenerTest, AListenerKeptAliveStaysRegisteredAcrossSceneLoads) {
    Eng().RegisterScene("Next", [] {});
    auto& event = Eng().CreateAsset<Event>("E");
    EventListener& kept = MakeListener<EventListener>(&event, "K");
    kept.GetGameObject().SetActive(true);
    MakeListener<EventListener>(&event, "S").GetGameObject().SetActive(true);
    // Marked before the load. The second listener "S" is left unmarked, so its absence from the
    // log shows that the scene load removed it.
    engine::KeepAlive(kept.GetGameObject());
    Eng().LoadScene("Next");
    Frames(1);
    event.Raise();
    EXPECT_EQ(calls, (CallLog{"K"}));
}

class EventDispatcherTest : public EventListenerTest {
protected:
    // Sets the event and the flag while the object is inactive and activates it last, so the
    // dispatcher sees its final settings when it is first enabled.
    EventDispatcher& MakeDispatcher(Event* event, bool onEnable) {
        auto& go = GameObject::Create("Dispatcher");
        go.SetActive(false);
        auto& d = go.AddComponent<EventDispatcher>();
        d.event = event;
        d.dispatchOnEnable = onEnable;
        go.SetActive(true);
        return d;
    }
};

TEST_F(EventDispatcherTest, WithoutDispatchOnEnableNothingIsRaisedUntilDispatch) {
    auto& event = Eng().CreateAsset<Event>("E");
    MakeListener<EventListener>(&event, "L").GetGameObject().SetActive(true);
    EventDispatcher& d = MakeDispatcher(&event, false);
    // Two frames pass, so a raise put off to the first frame would show up as well as one made on
    // enabling.
    Frames(2);
    EXPECT_TRUE(calls.empty());
    d.Dispatch();
    d.Dispatch();
    EXPECT_EQ(calls, (CallLog{"L", "L"}));
}

TEST_F(EventDispatcherTest, DispatchOnEnableRaisesOnceOnTheFirstFrameNotWhenEnabled) {
    auto& event = Eng().CreateAsset<Event>("E");
    MakeListener<EventListener>(&event, "L").GetGameObject().SetActive(true);
    EventDispatcher& d = MakeDispatcher(&event, true);
    // The dispatcher is already enabled at this point, so an entry here would mean it raised on
    // enable instead of on its first frame.
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_EQ(calls, (CallLog{"L"}));
    // Enabling a second time must not raise again: the dispatch belongs to the component's first
    // frame, which happens once.
    d.GetGameObject().SetActive(false);
    d.GetGameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(calls, (CallLog{"L"}));
}

TEST_F(EventDispatcherTest, AMissingEventFailsOnTheFirstFrameAndOnDispatch) {
    EventDispatcher& d = MakeDispatcher(nullptr, true);
    // Enabling without an event is no error by itself. The missing reference matters only when the
    // first frame dispatches, and there it is logged.
    EXPECT_EQ(log.Count(LogLevel::Exception), 0u);
    Frames(1);
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    // Called directly, Dispatch has no engine callback around it, so the exception reaches the
    // caller.
    EXPECT_THROW(d.Dispatch(), engine::MissingReferenceException);
}

} // namespace
