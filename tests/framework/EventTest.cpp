/*
 * Checks the rules by which an event walks its listeners: from the last registered to the first,
 * with defined results when a response adds, removes, raises again or throws during the walk. The
 * parameterised test registers three spies, lets the case attach an action to one of them, and
 * raises twice, so that the first log shows the effect on the running walk and the second shows
 * what remains. The plain tests cover an event without listeners, a failing response, and events
 * that carry a value or a record.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "framework/events/Event.h"
#include "framework/events/FlyCoinEvent.h"
#include "framework/events/IntegerEvent.h"
#include "tests/support/Fixture.h"

using Sorvane::Events::Event;
using Sorvane::Events::IEventListener;
using testsupport::CallLog;

namespace {

/// Records its name when called, then runs its action (once, unless `repeat`).
struct Spy : IEventListener<> {
    std::string name;
    CallLog* calls = nullptr;
    // Runs after the name is logged, so the log shows a call even when the action throws.
    std::function<void()> action;
    bool repeat = false;

    void OnEventRaised() override {
        calls->push_back(name);
        if (action) {
            // The action is copied out before the member is cleared, because clearing a function
            // that is still running would destroy its captures. Clearing it before the call also
            // ends recursion: when an action raises the same event, the inner call finds the
            // member empty and only logs.
            auto run = action;
            if (!repeat) {
                action = nullptr;
            }
            run();
        }
    }
};

/// One event and four spies A, B, C, D; A, B and C are registered in that order.
struct World {
    Event* event = nullptr;
    // The event is given the addresses of these spies and the actions capture the World by
    // reference, so a World must stay where it is once it has been set up.
    std::array<Spy, 4> spies;
    Spy& A() { return spies[0]; }
    Spy& B() { return spies[1]; }
    Spy& C() { return spies[2]; }
    Spy& D() { return spies[3]; }
};

struct MutationCase {
    const char* name;
    // Runs after A, B and C are registered and before the first raise. It may change the
    // registrations directly or give a spy an action that does so during the walk.
    std::function<void(World&)> arrange;
    CallLog firstRaise;
    // What the second raise logs. Actions run once by default, so this shows the registrations
    // that the first raise left behind.
    CallLog secondRaise;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in messages.
// Without it the parameter would be shown as raw bytes.
void PrintTo(const MutationCase& c, std::ostream* os) {
    *os << c.name;
}

class EventMutationTest : public testsupport::EngineTest, public ::testing::WithParamInterface<MutationCase> {};

TEST_P(EventMutationTest, RaiseWalksFromLastToFirstAndChangesDuringItFollowTheRules) {
    CallLog calls;
    World w;
    w.event = &Eng().CreateAsset<Event>("E");
    const char* names[] = {"A", "B", "C", "D"};
    for (size_t i = 0; i < w.spies.size(); ++i) {
        w.spies[i].name = names[i];
        w.spies[i].calls = &calls;
    }
    w.event->AddListener(&w.A());
    w.event->AddListener(&w.B());
    w.event->AddListener(&w.C());
    // Has to follow the three registrations: cases such as a repeated AddListener for B depend on
    // B being registered already.
    GetParam().arrange(w);

    w.event->Raise();
    EXPECT_EQ(calls, GetParam().firstRaise);
    // Cleared between the raises so that each expectation covers exactly one walk.
    calls.clear();
    w.event->Raise();
    EXPECT_EQ(calls, GetParam().secondRaise);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventMutationTest,
    ::testing::Values(
        MutationCase{"NothingChanges", [](World&) {}, {"C", "B", "A"}, {"C", "B", "A"}},
        MutationCase{"SecondRegistrationIsIgnored",
                     [](World& w) { w.event->AddListener(&w.B()); },
                     {"C", "B", "A"},
                     {"C", "B", "A"}},
        MutationCase{"RemovingAnUnregisteredListenerChangesNothing",
                     [](World& w) { w.event->RemoveListener(&w.D()); },
                     {"C", "B", "A"},
                     {"C", "B", "A"}},
        MutationCase{"ListenerUnregistersItself",
                     [](World& w) { w.C().action = [&w] { w.event->RemoveListener(&w.C()); }; },
                     {"C", "B", "A"},
                     {"B", "A"}},
        MutationCase{"ListenerUnregistersOneAlreadyCalled",
                     [](World& w) { w.A().action = [&w] { w.event->RemoveListener(&w.C()); }; },
                     {"C", "B", "A"},
                     {"B", "A"}},
        // Not yet reached when removed: skipped by this raise, and nobody is called twice.
        MutationCase{"ListenerUnregistersOneNotYetReached",
                     [](World& w) { w.C().action = [&w] { w.event->RemoveListener(&w.A()); }; },
                     {"C", "B"},
                     {"C", "B"}},
        MutationCase{"ListenerUnregistersEveryoneBelowIt",
                     [](World& w) {
                         // C is called first, and both others are removed before the walk gets to
                         // them. The first raise therefore logs only C, and so does the second.
                         w.C().action = [&w] {
                             w.event->RemoveListener(&w.B());
                             w.event->RemoveListener(&w.A());
                         };
                     },
                     {"C"},
                     {"C"}},
        MutationCase{"ListenerRemovesAll", [](World& w) { w.C().action = [&w] { w.event->RemoveAll(); }; }, {"C"}, {}},
        MutationCase{"ListenerRegisteredDuringARaiseWaitsForTheNext",
                     [](World& w) { w.B().action = [&w] { w.event->AddListener(&w.D()); }; },
                     {"C", "B", "A"},
                     {"D", "C", "B", "A"}},
        MutationCase{"ListenerReregistersItselfAndMovesToTheTop",
                     [](World& w) {
                         // B is taken out and added again above C while the walk is at B's old
                         // place. The running walk goes down to A and does not meet B twice,
                         // giving C, B, A. The next raise starts at the new top: B, C, A.
                         w.B().action = [&w] {
                             w.event->RemoveListener(&w.B());
                             w.event->AddListener(&w.B());
                         };
                     },
                     {"C", "B", "A"},
                     {"B", "C", "A"}},
        // The inner raise runs to its end first; its removal holds for the rest of the outer walk.
        MutationCase{"ResponseRaisesAgainAndTheInnerRaiseRemovesAListener",
                     [](World& w) {
                         // The outer walk logs C and raises again. The inner walk logs C, whose
                         // action is now used up, then B, which removes A. Back in the outer walk
                         // B is logged and A is gone, so the log reads C, C, B, B.
                         w.C().action = [&w] { w.event->Raise(); };
                         w.B().action = [&w] { w.event->RemoveListener(&w.A()); };
                     },
                     {"C", "C", "B", "B"},
                     {"C", "B"}}),
    [](const ::testing::TestParamInfo<MutationCase>& info) { return std::string(info.param.name); });

using EventTest = testsupport::EngineTest;

TEST_F(EventTest, RaisingWithoutListenersDoesNothing) {
    auto& event = Eng().CreateAsset<Event>("E");
    EXPECT_NO_THROW(event.Raise());
}

TEST_F(EventTest, AFailingListenerEndsTheRaiseAndReachesTheRaiserAndTheNextRaiseIsWhole) {
    CallLog calls;
    auto& event = Eng().CreateAsset<Event>("E");
    Spy a, b, c;
    a.name = "A";
    b.name = "B";
    c.name = "C";
    a.calls = b.calls = c.calls = &calls;
    event.AddListener(&a);
    event.AddListener(&b);
    event.AddListener(&c);
    b.action = [&] {
        // C has already been called by then, so its removal changes only later raises. The throw
        // then leaves the walk before A is reached.
        event.RemoveListener(&c); // a hole left during the failing raise
        throw std::runtime_error("response failed");
    };
    // The exception has to pass through Raise unchanged, since the raiser is the one who gets to
    // see it.
    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_EQ(calls, (CallLog{"C", "B"}));

    calls.clear();
    event.Raise();
    // B's action was used up by the failing raise, so B only logs now. A being reached again shows
    // that the aborted walk left no lasting state behind.
    EXPECT_EQ(calls, (CallLog{"B", "A"}));
    // Adding C again puts it on top, as for any new registration, and the gap left by its removal
    // must not disturb the order.
    event.AddListener(&c);
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (CallLog{"C", "B", "A"}));
}

/// Records the values it receives, and where the record it was given lives.
struct IntegerSpy : IEventListener<int32_t> {
    std::string name;
    CallLog* calls = nullptr;
    void OnEventRaised(int32_t value) override { calls->push_back(name + "=" + std::to_string(value)); }
};

struct CoinSpy : IEventListener<Sorvane::Events::FlyCoinData> {
    // Holds addresses only. The record is a temporary of the Raise call, so after that call these
    // pointers may be compared but not read through.
    std::vector<const Sorvane::Events::FlyCoinData*> seen;
    void OnEventRaised(const Sorvane::Events::FlyCoinData& data) override { seen.push_back(&data); }
};

TEST_F(EventTest, OneValueEventsPassTheRaisedValueToEveryListenerLastRegisteredFirst) {
    CallLog calls;
    auto& event = Eng().CreateAsset<Sorvane::Events::IntegerEvent>("I");
    IntegerSpy a, b;
    a.name = "A";
    b.name = "B";
    a.calls = b.calls = &calls;
    event.AddListener(&a);
    event.AddListener(&b);
    // A repeated registration is ignored: A neither gets a second call nor moves above B, so the
    // log stays B=7, A=7.
    event.AddListener(&a);
    event.Raise(7);
    EXPECT_EQ(calls, (CallLog{"B=7", "A=7"}));
}

TEST_F(EventTest, ARecordIsSharedByEveryListenerOfOneRaise) {
    auto& event = Eng().CreateAsset<Sorvane::Events::FlyCoinEvent>("Coins");
    CoinSpy a, b;
    event.AddListener(&a);
    event.AddListener(&b);
    int completed = 0;
    event.Raise(Sorvane::Events::FlyCoinData({1, 2}, [&] { ++completed; }));
    ASSERT_EQ(a.seen.size(), 1u);
    ASSERT_EQ(b.seen.size(), 1u);
    // Equal addresses show that both listeners were handed the same object and not a copy each.
    EXPECT_EQ(a.seen[0], b.seen[0]);
}

} // namespace
