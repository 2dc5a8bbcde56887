/*
 * Places sphere and box triggers, advances the engine by fixed steps and checks which Enter, Stay
 * and Exit calls reach the objects. Volume builds an object with a probe and a collider, the
 * probes append their events to one shared log, and the tests compare that log whole, so the order
 * of the calls counts as much as their content. Clearing the log between phases limits a
 * comparison to the steps since then.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxTrigger.h"
#include "engine/physics/ITriggerReceiver.h"
#include "engine/physics/Physics3D.h"
#include "engine/physics/SphereTrigger.h"
#include "tests/support/Fixture.h"

using namespace engine;
using testsupport::CallLog;

namespace {

// Writes entries as receiver:event:other, such as "a:Enter:b". The log pointer must be set before
// the first event, because Record dereferences it; Volume does this.
class TriggerProbe : public Behaviour, public ITriggerReceiver {
public:
    CallLog* log = nullptr;
    std::function<void(Collider3D&)> onEnter;
    void OnTriggerEnter(Collider3D& other) override {
        Record("Enter", other);
        // Runs after the entry is written, so a hook that throws or destroys an object still
        // leaves its Enter in the log.
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnTriggerStay(Collider3D& other) override { Record("Stay", other); }
    void OnTriggerExit(Collider3D& other) override { Record("Exit", other); }

private:
    void Record(const char* what, Collider3D& other) {
        log->push_back(GetGameObject().Name() + ":" + what + ":" + other.GetGameObject().Name());
    }
};

class TriggerTest : public testsupport::EngineTest {
protected:
    /// One frame that runs exactly one fixed step.
    void FixedStep(int n = 1) {
        for (int i = 0; i < n; ++i) {
            Eng().Step(Eng().FixedDeltaTime());
        }
    }
    // Objects made earlier come first in the expected logs, so the order of these calls within a
    // test matters.
    template <class T> T& Volume(const char* name, Vector3 at) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(at);
        go.AddComponent<TriggerProbe>().log = &calls;
        return go.AddComponent<T>();
    }
    CallLog calls;
};

TEST_F(TriggerTest, OverlapGivesEnterThenStayEachStepThenExitToBothObjects) {
    auto& a = Volume<SphereTrigger>("a", {0, 0, 0});
    auto& b = Volume<SphereTrigger>("b", {5, 0, 0});
    FixedStep();
    EXPECT_TRUE(calls.empty());

    b.GetTransform().SetPosition({0.9f, 0, 0}); // radii 0.5 + 0.5
    FixedStep();
    EXPECT_EQ(calls, (CallLog{"a:Enter:b", "b:Enter:a"}));
    // Asked with b first although a was made first: the order of the arguments makes no
    // difference.
    EXPECT_TRUE(Physics3D::Current().AreTouching(b, a));
    calls.clear();
    FixedStep(2);
    EXPECT_EQ(calls, (CallLog{"a:Stay:b", "b:Stay:a", "a:Stay:b", "b:Stay:a"}));
    calls.clear();

    b.GetTransform().SetPosition({1.1f, 0, 0});
    FixedStep();
    EXPECT_EQ(calls, (CallLog{"a:Exit:b", "b:Exit:a"}));
    EXPECT_FALSE(Physics3D::Current().AreTouching(a, b));
    calls.clear();
    FixedStep();
    EXPECT_TRUE(calls.empty());
}

TEST_F(TriggerTest, VolumesAreCheckedOncePerFixedStepNotPerFrame) {
    Volume<SphereTrigger>("a", {0, 0, 0});
    Volume<SphereTrigger>("b", {0.5f, 0, 0});
    Eng().Step(Eng().FixedDeltaTime() / 4.0); // no fixed step yet
    EXPECT_TRUE(calls.empty());
    // Brings the total to three fixed steps, all run in this one frame: 1/4 + (3 - 1/4) = 3. The
    // extra 1e-6 keeps rounding from leaving the sum just short of the third step.
    Eng().Step(Eng().FixedDeltaTime() * 3.0 - Eng().FixedDeltaTime() / 4.0 + 1e-6);
    EXPECT_EQ(calls, (CallLog{"a:Enter:b", "b:Enter:a", "a:Stay:b", "b:Stay:a", "a:Stay:b", "b:Stay:a"}));
}

TEST_F(TriggerTest, ShapesFollowScaleAndRotation) {
    auto& box = Volume<BoxTrigger>("box", {0, 0, 0});
    Volume<SphereTrigger>("ball", {2.2f, 0, 0});
    FixedStep();
    EXPECT_TRUE(calls.empty()) << "a unit box reaches 0.5, the ball 1.7";

    box.GetTransform().SetLocalScale({3.5f, 1, 1}); // now reaches 1.75
    FixedStep();
    EXPECT_EQ(calls, (CallLog{"box:Enter:ball", "ball:Enter:box"}));
    calls.clear();

    box.GetTransform().SetLocalScale({1, 1, 1});
    box.SetSize({2.4f, 2.4f, 1});
    FixedStep();
    ASSERT_EQ(calls, (CallLog{"box:Exit:ball", "ball:Exit:box"})) << "a 2.4 box reaches 1.2 of the needed 1.7";
    calls.clear();
    box.GetTransform().SetLocalEulerAngles({0, 0, 45}); // its world box grows to 1.2 * sqrt(2) = 1.70
    // Half of 2.45 is 1.225, and 1.225 * 1.414 = 1.732 passes the ball's near edge at 1.7. A size
    // of 2.4 would stop at 1.697, just short.
    box.SetSize({2.45f, 2.45f, 1});
    FixedStep();
    EXPECT_EQ(calls, (CallLog{"box:Enter:ball", "ball:Enter:box"}));
    calls.clear();

    auto& big = Volume<SphereTrigger>("big", {0, 0, 10.5f});
    big.GetTransform().SetLocalScale({1, 1, 19});
    // The offset is scaled as well: -0.2 * 19 = -3.8 and 10.5 - 3.8 = 6.7. With radius 0.5 * 19 =
    // 9.5 the sphere reaches z = -2.8; without the offset it would end at z = 1, short of the
    // box's face at 0.5.
    big.SetCenter({0, 0, -0.2f}); // scaled: centre at z = 6.7, radius 9.5; unshifted it would miss the box
    FixedStep();
    EXPECT_EQ(calls, (CallLog{"box:Stay:ball", "ball:Stay:box", "box:Enter:big", "big:Enter:box", "ball:Enter:big",
                              "big:Enter:ball"}));
}

TEST_F(TriggerTest, AVolumeThatLeavesEndsItsPairsWithoutExitAndEntersAgainWhenBack) {
    auto& a = Volume<SphereTrigger>("a", {0, 0, 0});
    Volume<SphereTrigger>("b", {0.5f, 0, 0});
    FixedStep();
    calls.clear();
    a.SetEnabled(false);
    FixedStep(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Physics3D::Current().PairCount(), 0);
    a.SetEnabled(true);
    FixedStep();
    EXPECT_EQ(calls, (CallLog{"b:Enter:a", "a:Enter:b"})) << "re-registered, a now comes after b";
    calls.clear();
    // Destroying the object ends the new pair as silently as disabling the volume did: b hears no
    // Exit.
    DestroyImmediate(&a.GetGameObject());
    FixedStep();
    EXPECT_TRUE(calls.empty());
}

TEST_F(TriggerTest, VolumesOnOneObjectDoNotPairAndDisabledReceiversHearNothing) {
    auto& a = Volume<SphereTrigger>("a", {0, 0, 0});
    a.GetGameObject().AddComponent<BoxTrigger>();
    auto& b = Volume<SphereTrigger>("b", {0.5f, 0, 0});
    // Turns off the probe and not the volume, so the pairs still form and a still hears of b.
    b.GetGameObject().GetComponent<TriggerProbe>()->SetEnabled(false);
    FixedStep();
    // a's two volumes each touch b; b's receiver is off.
    EXPECT_EQ(calls, (CallLog{"a:Enter:b", "a:Enter:b"}));
}

TEST_F(TriggerTest, AFailingReceiverDoesNotStopTheOtherSide) {
    auto& a = Volume<SphereTrigger>("a", {0, 0, 0});
    Volume<SphereTrigger>("b", {0.5f, 0, 0});
    a.GetGameObject().GetComponent<TriggerProbe>()->onEnter = [](Collider3D&) {
        throw InvalidOperationException("boom");
    };
    FixedStep();
    EXPECT_EQ(calls, (CallLog{"a:Enter:b", "b:Enter:a"}));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Exception, "boom"));
}

TEST_F(TriggerTest, AReceiverMayDestroyTheOtherObjectDuringTheStep) {
    auto& a = Volume<SphereTrigger>("a", {0, 0, 0});
    auto& b = Volume<SphereTrigger>("b", {0.5f, 0, 0});
    // Destroys b between the two halves of the pair's Enter, so b's own call must be dropped, and
    // the next step must not report Stay or Exit for the pair.
    a.GetGameObject().GetComponent<TriggerProbe>()->onEnter = [&](Collider3D&) {
        DestroyImmediate(&b.GetGameObject());
    };
    FixedStep();
    EXPECT_EQ(calls, (CallLog{"a:Enter:b"}));
    calls.clear();
    FixedStep();
    EXPECT_TRUE(calls.empty());
}

} // namespace
