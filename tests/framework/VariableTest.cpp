/*
 * Exercises the variable assets, their listeners and their references, mostly by building an asset
 * through Make, writing to it and reading it back through Value, GameData or the log. A
 * non-savable variable keeps its value in the asset itself, while a savable one keeps it in
 * GameData, whose contents a writer then saves. Completed saves are counted from log lines, so the
 * writer is flushed before the log is read. Listener objects are built inactive, wired and then
 * activated, because a listener connects to its variable when it is enabled.
 */
#include <gtest/gtest.h>

#include "framework/data_storage/DataStorage.h"
#include "framework/data_storage/GameData.h"
#include "framework/variables/AudioClipVariable.h"
#include "framework/variables/BooleanReference.h"
#include "framework/variables/BooleanVariable.h"
#include "framework/variables/BooleanVariableListener.h"
#include "framework/variables/CameraVariable.h"
#include "framework/variables/DoubleVariable.h"
#include "framework/variables/FloatVariable.h"
#include "framework/variables/InputHandlerDataVariable.h"
#include "framework/variables/IntegerReference.h"
#include "framework/variables/IntegerVariable.h"
#include "framework/variables/IntegerVariableListener.h"
#include "framework/variables/ObjectVariable.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "framework/variables/ShortDoubleVariableListener.h"
#include "framework/variables/StringFormat.h"
#include "framework/variables/StringVariable.h"
#include "framework/variables/TransformVariable.h"
#include "framework/variables/Vector3Variable.h"
#include "tests/support/Fixture.h"

using namespace Sorvane::Variables;
using Sorvane::DataStorage::GameData;
using Sorvane::DataType::ShortDouble;

namespace {

class VariableTest : public testsupport::EngineTest {
protected:
    // The fields are set after CreateAsset has returned, and a test sets initializeValue later
    // still. A non-savable variable therefore needs a ReloadAsset before Value shows that initial
    // value. The id doubles as the key under which a savable variable is found in GameData.
    template <class V> V& Make(const std::string& id, bool savable, bool raise) {
        auto& v = Eng().CreateAsset<V>(id);
        v.id = id;
        v.isSavable = savable;
        v.isRaiseEvent = raise;
        return v;
    }
    // Flush comes first so that pending writes have logged their outcome before the count. An
    // entry counts only if it starts with "Saving " and also contains " successfully", so a failed
    // save is left out. The count is cumulative over the log: a test that saves twice sees 1 and
    // then 2.
    int Saves() const {
        Sorvane::DataStorage::DataStorage::Flush();
        return static_cast<int>(std::count_if(log.Entries().begin(), log.Entries().end(), [](auto& e) {
            return e.text.rfind("Saving ", 0) == 0 && e.text.find(" successfully") != std::string::npos;
        }));
    }
};

/// Records every value an integer variable passes to its listener's response.
using engine::GameObject;

// It is a Behaviour so that it can sit on the listener's object and be the target of an authored
// response. Values are kept in order with duplicates, which lets a test tell two raises of 2 from
// a single one.
class IntSink : public engine::Behaviour {
public:
    std::vector<int> got;
    void Take(int v) { got.push_back(v); }
};

TEST_F(VariableTest, NonSavableVariableStartsAtItsInitialValueAgainAfterAReload) {
    auto& v = Make<IntegerVariable>("level", false, false);
    v.initializeValue = 3;
    Eng().ReloadAsset(v);
    EXPECT_EQ(v.Value(), 3);
    v.SetValue(5);
    EXPECT_EQ(v.Value(), 5);
    // The second reload discards the 5 that was written at run time and starts from
    // initializeValue again.
    Eng().ReloadAsset(v);
    EXPECT_EQ(v.Value(), 3);
    EXPECT_EQ(Saves(), 0);
}

TEST_F(VariableTest, SavableVariableLivesInTheDataFileAcrossARestart) {
    {
        auto& v = Make<BooleanVariable>("firstPlay", true, false);
        v.initializeValue = true;
        EXPECT_TRUE(v.Value());
        v.SetValue(false);
        // The fallback passed here is true, so a false result can only be the stored value.
        EXPECT_FALSE(GameData::Get<bool>("firstPlay", true));
    }
    // Saves also flushes the writer, so the value has been written before the restart that
    // follows.
    EXPECT_EQ(Saves(), 1);
    Restart();
    auto& again = Make<BooleanVariable>("firstPlay", true, false);
    // With an initial value of true, the false read below must come from the stored data and not
    // from the fresh asset.
    again.initializeValue = true;
    EXPECT_FALSE(again.Value());
}

TEST_F(VariableTest, ASavableWriteLeavesTheRuntimeValueAlone) {
    auto& v = Make<IntegerVariable>("coins", true, false);
    v.initializeValue = 1;
    // The reload brings runtimeValue to 1. SetValue(9) then goes to GameData alone, which is why
    // the two reads below differ.
    Eng().ReloadAsset(v);
    v.SetValue(9);
    EXPECT_EQ(v.runtimeValue, 1);
    EXPECT_EQ(GameData::Get<int32_t>("coins", 0), 9);
}

TEST_F(VariableTest, EveryWriteRaisesAndSavesEvenWhenTheValueIsUnchanged) {
    auto& v = Make<IntegerVariable>("princess", true, true);
    GameObject& go = engine::GameObject::Create("listener");
    // Adding the listener to an active object would enable it before its event and response are
    // set, so it would have nothing to connect to.
    go.SetActive(false);
    auto& sink = go.AddComponent<IntSink>();
    auto& listener = go.AddComponent<IntegerVariableListener>();
    listener.event = &v;
    listener.response.AddAuthored(sink, &IntSink::Take);
    go.SetActive(true);
    v.SetValue(2);
    EXPECT_EQ(Saves(), 1);
    v.SetValue(2);
    EXPECT_EQ(sink.got, (std::vector<int>{2, 2}));
    // Saves() waits for the writer: back-to-back saves may fold into one write, these two cannot.
    EXPECT_EQ(Saves(), 2);
}

TEST_F(VariableTest, ListenerWithSetOnEnablePassesTheCurrentValueAtOnce) {
    auto& v = Make<IntegerVariable>("money-ish", false, false);
    // The field is written directly and raising is off, so the 7 that reaches the sink can come
    // only from setOnEnable.
    v.runtimeValue = 7;
    GameObject& go = engine::GameObject::Create("bar");
    go.SetActive(false);
    auto& sink = go.AddComponent<IntSink>();
    auto& listener = go.AddComponent<IntegerVariableListener>();
    listener.event = &v;
    listener.setOnEnable = true;
    listener.response.AddAuthored(sink, &IntSink::Take);
    go.SetActive(true);
    EXPECT_EQ(sink.got, (std::vector<int>{7}));
    go.SetActive(false);
    // Raising is switched on so that the next write would reach a connected listener. The
    // unchanged list then shows that disabling disconnected it.
    v.isRaiseEvent = true;
    v.SetValue(8);
    EXPECT_EQ(sink.got, (std::vector<int>{7})); // disabled listeners are not reached
}

TEST_F(VariableTest, AnUnwritableSavableValueIsRefusedWithoutRaisingAndLaterSavesGoOn) {
    auto& v = Make<Vector3Variable>("where", true, true);
    int raises = 0;
    // Counts raises through a pointer to the test's own integer, so a refused write can be seen to
    // leave it at 0.
    struct Counter : Sorvane::Events::IEventListener<engine::Vector3> {
        int* n;
        void OnEventRaised(Sorvane::Events::EventArg<engine::Vector3>) override { ++*n; }
    } counter;
    counter.n = &raises;
    v.AddListener(&counter);
    // The store has no form for a Vector3, so the write throws before the event is raised.
    EXPECT_THROW(v.SetValue({1, 2, 3}), engine::SerializationException);
    EXPECT_EQ(raises, 0);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "'where': a value of kind 'engine.Vector3'"));
    // The counter is a local variable whose address was handed to the variable, so it is taken out
    // before it goes out of scope.
    v.RemoveListener(&counter);
    // The money set afterwards is saved.
    auto& money = Make<IntegerVariable>("money", true, false);
    // The refused vector must leave nothing behind in the data, or this save of an ordinary
    // integer would fail along with it.
    EXPECT_NO_THROW(money.SetValue(120));
    Sorvane::DataStorage::DataStorage::Flush();
    EXPECT_FALSE(log.ContainsSubstring(engine::LogLevel::Error, "Saving "));
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Info, "successfully"));
}

TEST_F(VariableTest, ReferencesReadTheirConstantOrTheirVariable) {
    IntegerReference r;
    r.constantValue = 4;
    EXPECT_EQ(r.Value(), 4);
    // While useVariable is false, a write through the reference changes its own constant. Once it
    // is true, reads and writes both go to the variable, so the 11 set below is seen from either
    // side.
    r.SetValue(6);
    EXPECT_EQ(r.constantValue, 6);
    r.useVariable = true;
    EXPECT_THROW(r.Value(), engine::MissingReferenceException); // no fall-back to the constant
    auto& v = Make<IntegerVariable>("ref", false, false);
    r.variable = &v;
    r.SetValue(11);
    EXPECT_EQ(v.Value(), 11);
    EXPECT_EQ(r.Value(), 11);
}

// Each kind has its own text form: a whole double drops its decimals (30.0 gives "30"), a
// ShortDouble is shortened with a suffix (1500 gives "1.5k"), and a vector shows two decimals per
// component.
TEST_F(VariableTest, TextFormsFollowTheValueKind) {
    auto& b = Make<BooleanVariable>("b", false, false);
    b.SetValue(true);
    auto& f = Make<FloatVariable>("f", false, false);
    f.SetValue(12.5f);
    auto& m = Make<ShortDoubleVariable>("m", false, false);
    m.SetValue(ShortDouble(1500));
    auto& s = Make<StringVariable>("s", false, false);
    s.SetValue("hi");
    auto& d = Make<DoubleVariable>("d", false, false);
    d.SetValue(30.0);
    auto& vec = Make<Vector3Variable>("v", false, false);
    vec.SetValue({1, 2.5f, -3});
    EXPECT_EQ(b.ToString(), "True");
    EXPECT_EQ(f.ToString(), "12.5");
    EXPECT_EQ(m.ToString(), "1.5k");
    EXPECT_EQ(s.ToString(), "hi");
    EXPECT_EQ(d.ToString(), "30");
    EXPECT_EQ(vec.ToString(), "(1.00, 2.50, -3.00)");
}

TEST_F(VariableTest, ObjectVariablesHoldLiveHandles) {
    auto& t = Make<TransformVariable>("t", false, false);
    GameObject& go = engine::GameObject::Create("target");
    t.SetValue(&go.GetTransform());
    EXPECT_EQ(t.Value().Get(), &go.GetTransform());
    engine::DestroyImmediate(&go);
    // The handle outlives its target: after the destruction Get answers null rather than a stale
    // address. A variable that was never set answers the same way.
    EXPECT_EQ(t.Value().Get(), nullptr);
    auto& o = Make<ObjectVariable>("o", false, false);
    EXPECT_EQ(o.Value().Get(), nullptr);
    (void)Make<CameraVariable>("c", false, false);
    (void)Make<AudioClipVariable>("a", false, false);
}

TEST_F(VariableTest, InputHandlerDataWithoutAFingerIsInactive) {
    auto& var = Make<InputHandlerDataVariable>("touch", false, false);
    // This is a local copy, so the finger set further down does not reach the variable. Without a
    // finger every phase query is false and the world position is the zero vector.
    InputHandlerData data = var.Value();
    EXPECT_FALSE(data.IsActive());
    EXPECT_FALSE(data.Down() || data.Up() || data.Drag() || data.Tap());
    EXPECT_EQ(data.GetWorldPosition(10), (engine::Vector3{}));
    data.SetFinger(TouchFinger{true, false, true, true, false, {1, 2}});
    EXPECT_TRUE(data.Down());
    EXPECT_FALSE(data.Drag()); // started over the interface
}

TEST_F(VariableTest, StringFormatFormatsItsValue) {
    auto& f = Eng().CreateAsset<Sorvane::Scripts::DataType::StringFormat>("fmt");
    f.format = "Level {0}";
    // The value takes the place of {0} in the authored format.
    EXPECT_EQ(f.Format(7), "Level 7");
}

} // namespace
