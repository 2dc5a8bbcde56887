/*
 * Runs one forwarding test over many kinds of event, from plain numbers to request structures with
 * callbacks. Each kind pairs a listener type with a sample value and a check that recognises it,
 * and the event type is deduced from the listener's own event field. The test wires two listeners
 * to one event and to one catcher, raises the sample, and reads the catcher's counters. A new kind
 * needs its own struct and an entry in the type list.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <type_traits>

#include "framework/events/AdsShowRewardedEventListener.h"
#include "framework/events/BooleanEventListener.h"
#include "framework/events/DictionaryEventListener.h"
#include "framework/events/FloatEventListener.h"
#include "framework/events/FlyCoinEventListener.h"
#include "framework/events/IntegerEventListener.h"
#include "framework/events/LoadingScreenEventListener.h"
#include "framework/events/ObjectEventListener.h"
#include "framework/events/PlayAudioEventListener.h"
#include "framework/events/ShortDoubleEventListener.h"
#include "framework/events/ShowHandTutEventListener.h"
#include "framework/events/StringEventListener.h"
#include "framework/events/Vector3EventListener.h"
#include "tests/support/Fixture.h"

using namespace Sorvane::Events;
using engine::GameObject;

namespace {

/// One event kind: a value to raise and how to tell that the response got it.
template <class TListener, class T> struct Kind {
    using Listener = TListener;
    using Event = std::remove_reference_t<decltype(*std::declval<TListener>().event)>;
    using Value = T;
};

// The sample is true because a default-initialised bool would be false and could pass for a lost
// value.
struct Booleans : Kind<BooleanEventListener, bool> {
    static bool Sample() { return true; }
    static bool Check(bool a) { return a; }
};
struct Integers : Kind<IntegerEventListener, int32_t> {
    static int32_t Sample() { return -7; }
    static bool Check(int32_t a) { return a == -7; }
};
// 0.25 has an exact binary representation, so comparing with == is reliable.
struct Floats : Kind<FloatEventListener, float> {
    static float Sample() { return 0.25f; }
    static bool Check(float a) { return a == 0.25f; }
};
struct Strings : Kind<StringEventListener, std::string> {
    static std::string Sample() { return "HomeScene"; }
    static bool Check(const std::string& a) { return a == "HomeScene"; }
};
struct Vectors : Kind<Vector3EventListener, engine::Vector3> {
    static engine::Vector3 Sample() { return {1, 2, 3}; }
    static bool Check(engine::Vector3 a) { return a == engine::Vector3(1, 2, 3); }
};
// The double literal converts implicitly to the number type, both when returned and when passed to
// Equals.
struct Numbers : Kind<ShortDoubleEventListener, Sorvane::DataType::ShortDouble> {
    static Sorvane::DataType::ShortDouble Sample() { return 1e15; }
    static bool Check(Sorvane::DataType::ShortDouble a) { return a.Equals(1e15); }
};
// Each call creates a new object, so the check goes by name, after making sure the reference is
// still alive.
struct Objects : Kind<ObjectEventListener, engine::Ref<engine::Object>> {
    static engine::Ref<engine::Object> Sample() { return &GameObject::Create("payload"); }
    static bool Check(const engine::Ref<engine::Object>& a) { return a.IsAlive() && a->Name() == "payload"; }
};
struct Clips : Kind<PlayAudioEventListener, engine::Ref<engine::AudioClip>> {
    static engine::Ref<engine::AudioClip> Sample() {
        return &engine::Engine::Current().CreateAsset<engine::AudioClip>("Tap");
    }
    static bool Check(const engine::Ref<engine::AudioClip>& a) { return a.IsAlive() && a->Name() == "Tap"; }
};
// The check also covers order: "index" was added first and must come first on iteration, whereas
// sorting by key would put "id" ahead.
struct Dictionaries : Kind<DictionaryEventListener, ObjectDictionary> {
    static ObjectDictionary Sample() {
        ObjectDictionary d;
        d.Add("index", 2);
        // Wrapped in std::string because any_cast needs the exact stored type; a bare literal
        // would be held as a character pointer and the cast in Check would throw.
        d.Add("id", std::string("level_1"));
        return d;
    }
    static bool Check(const ObjectDictionary& a) {
        return a.Count() == 2 && std::any_cast<int>(*a.Find("index")) == 2 &&
               std::any_cast<std::string>(*a.Find("id")) == "level_1" && a.begin()->first == "index";
    }
};
// Check calls the launch condition, so the callable itself must arrive in working order, not just
// the plain fields.
struct LoadingRequests : Kind<LoadingScreenEventListener, LoadingScreenData> {
    static LoadingScreenData Sample() {
        LoadingScreenData d;
        d.Scene = "GameScene";
        d.MinLoadTime = 4;
        d.LaunchCondition = [] { return true; };
        return d;
    }
    static bool Check(const LoadingScreenData& a) {
        return a.Scene == "GameScene" && a.MinLoadTime == 4 && a.LaunchCondition();
    }
};
// The position is compared by value, but the callback only for being set.
struct CoinRequests : Kind<FlyCoinEventListener, FlyCoinData> {
    static FlyCoinData Sample() {
        return FlyCoinData({3, 4}, [] {});
    }
    static bool Check(const FlyCoinData& a) {
        return a.Position == engine::Vector2(3, 4) && static_cast<bool>(a.OnCompleted);
    }
};
// Only one of the two callbacks is filled. Requiring the other to be empty catches a mix-up
// between them.
struct RewardRequests : Kind<AdsShowRewardedEventListener, AdsShowRewardedData> {
    static AdsShowRewardedData Sample() {
        AdsShowRewardedData d;
        d.OnClosed = [] {};
        return d;
    }
    static bool Check(const AdsShowRewardedData& a) { return a.OnClosed && !a.OnCompleted; }
};
// Verifies the number of points, 2, and not their coordinates.
struct HandRequests : Kind<ShowHandTutEventListener, ShowHandTutData> {
    static ShowHandTutData Sample() { return ShowHandTutData{{{1, 1, 0}, {2, 2, 0}}}; }
    static bool Check(const ShowHandTutData& a) { return a.LineVetexPositions.size() == 2; }
};

/// Counts the calls of its response and checks each value; values passed by reference must be the one
/// object of the raise.
template <class K> class Catcher : public engine::Behaviour {
public:
    int calls = 0;
    int good = 0;
    // Address of the last value received by reference; null until the first call.
    const void* seen = nullptr;
    // Once false it stays false, so a later matching address cannot hide an earlier copy.
    bool shared = true;
    void OnValue(EventArg<typename K::Value> value) {
        ++calls;
        good += K::Check(value) ? 1 : 0;
        // A by-value parameter is a new object per call, so its address proves nothing. For those
        // kinds the flag keeps its initial true. For the others, the addresses are comparable only
        // within one raise, since a second raise passes a different temporary.
        if constexpr (std::is_reference_v<EventArg<typename K::Value>>) {
            shared = shared && (!seen || seen == &value);
            seen = &value;
        }
    }
};

template <class K> class EventKindTest : public testsupport::EngineTest {};

using Kinds = ::testing::Types<Booleans, Integers, Floats, Strings, Vectors, Numbers, Objects, Clips, Dictionaries,
                               LoadingRequests, CoinRequests, RewardRequests, HandRequests>;
// Instantiates the fixture and its test once per listed kind.
TYPED_TEST_SUITE(EventKindTest, Kinds);

TYPED_TEST(EventKindTest, EachListenerKindForwardsTheRaisedValueToEveryResponse) {
    using K = TypeParam;
    // The fixture is a dependent base here, so this-> is needed to find Eng, and the template
    // keyword to parse the call's type argument.
    auto& event = this->Eng().template CreateAsset<typename K::Event>("E");
    auto& go = GameObject::Create("L");
    // Keeps the listeners disabled until their event and response are set; activation below then
    // enables them fully wired.
    go.SetActive(false);
    auto& first = go.AddComponent<typename K::Listener>();
    auto& second = go.AddComponent<typename K::Listener>();
    auto& catcher = go.AddComponent<Catcher<K>>();
    first.event = &event;
    second.event = &event;
    first.response.AddAuthored(catcher, &Catcher<K>::OnValue);
    // Both responses target the same catcher, so one raise must give 1 + 1 = 2 calls, which also
    // lets it compare the two addresses.
    second.response.AddAuthored(catcher, &Catcher<K>::OnValue);
    go.SetActive(true);

    event.Raise(K::Sample());
    EXPECT_EQ(catcher.calls, 2);
    EXPECT_EQ(catcher.good, 2);
    EXPECT_TRUE(catcher.shared);
    go.SetActive(false);
    // The count staying at 2 shows that deactivating the object detached both listeners from the
    // event.
    event.Raise(K::Sample());
    EXPECT_EQ(catcher.calls, 2);
}

} // namespace
