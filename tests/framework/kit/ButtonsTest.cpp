/*
 * Checks what each kind of button calls, in which order, and how it looks and moves meanwhile. The
 * first four groups are driven by simulated touches, Toggle through SetState, and GrayScaleButton
 * by enabling and disabling it. Callbacks and events write to one shared call log where their
 * relative order matters. Time passes by stepping frames, and a time scale of zero tells
 * animations on real time from those on game time. Touch targets are built inactive and activated
 * only once wired.
 */
#include <algorithm>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/buttons/CustomToggle.h"
#include "framework/ui/buttons/GrayScaleButton.h"
#include "framework/ui/buttons/RippleButton.h"
#include "framework/ui/buttons/ScaleButton.h"
#include "framework/ui/buttons/Toggle.h"
#include "framework/ui/buttons/TwoLayerButton.h"
#include "tests/framework/kit/KitFixture.h"

namespace {

using namespace Sorvane::UI::Buttons;
using engine::Vector2;
using engine::Vector3;
using kittest::CallLog;
using uitest::Near;

// The middle of the 100 by 100 rectangle at (100, 100) that the builders here give their touch
// targets: 100 + 100 / 2 = 150 on both axes.
constexpr Vector2 kInside{150, 150};

// --- CustomToggle ---------------------------------------------------------------------------------

class CustomToggleTest : public kittest::KitTest {
protected:
    // The toggle starts listening to its button when it is enabled, so the object stays inactive
    // until the button, both state objects, the event and the callback are in place.
    void SetUp() override {
        engine::GameObject& go = MakeInactiveTarget("Toggle", {100, 100, 100, 100});
        on = &engine::GameObject::Create("On", go.GetTransform());
        off = &engine::GameObject::Create("Off", go.GetTransform());
        toggle = &go.AddComponent<CustomToggle>();
        toggle->button = &go.AddComponent<engine::Button>();
        toggle->goOn = on;
        toggle->goOff = off;
        toggle->buttonClickEvent = &RecordedEvent(calls, "event");
        // The callback records the flag as it stands during the call, so the log shows whether the
        // flip comes before or after the callbacks.
        toggle->m_OnClick.AddListener([this] { calls.push_back(toggle->IsOn() ? "callback:on" : "callback:off"); });
        go.SetActive(true);
    }

    CallLog calls;
    CustomToggle* toggle = nullptr;
    engine::GameObject* on = nullptr;
    engine::GameObject* off = nullptr;
};

TEST_F(CustomToggleTest, AClickRunsCallbacksThenTheEventWithTheOldStateAndFlipsLast) {
    // On and Off are both active after construction. The first frame brings them into line with
    // the flag.
    Frames(1);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());

    Tap(kInside);
    // The callback still sees the old state, on. The flag and the two objects have changed by the
    // time the tap is over.
    EXPECT_EQ(calls, (CallLog{"callback:on", "event"}));
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());

    Tap(kInside);
    EXPECT_EQ(calls, (CallLog{"callback:on", "event", "callback:off", "event"}));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(on->ActiveSelf());
}

TEST_F(CustomToggleTest, SettingIsOnChangesOnlyTheFlagUntilSetOnOffOrTheFirstFrame) {
    // Only the flag changes here, so both objects stay active until the first frame applies it.
    toggle->SetIsOn(false);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());

    toggle->SetIsOn(true);
    // Later frames do not compare the flag with the objects again, so On stays hidden although the
    // flag is now true. SetOnOff is what shows it.
    Frames(2);
    EXPECT_FALSE(on->ActiveSelf());
    toggle->SetOnOff(toggle->IsOn());
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
}

TEST_F(CustomToggleTest, ADisabledToggleHearsNoClickAndReenablingListensOnce) {
    Frames(1);
    toggle->SetEnabled(false);
    Tap(kInside);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(toggle->IsOn());

    // One callback and one event after this tap show that enabling again did not add a second
    // listener to the button.
    toggle->SetEnabled(true);
    Tap(kInside);
    EXPECT_EQ(calls, (CallLog{"callback:on", "event"}));
    EXPECT_FALSE(toggle->IsOn());
}

// --- ScaleButton ----------------------------------------------------------------------------------

class ScaleButtonTest : public kittest::KitTest {
protected:
    // The scale is set before the component exists and the object is activated, so the button
    // meets the authored scale from its start. The button member is null until this has run, and
    // ScaleX needs it.
    void Build(Vector3 authoredScale = Vector3::one()) {
        engine::GameObject& go = MakeInactiveTarget("Scale", {100, 100, 100, 100});
        go.GetTransform().SetLocalScale(authoredScale);
        button = &go.AddComponent<ScaleButton>();
        button->button = &go.AddComponent<engine::Button>();
        button->buttonClickEvent = &RecordedEvent(calls, "event");
        button->m_OnClick.AddListener([this] { calls.push_back("callback"); });
        go.SetActive(true);
    }
    float ScaleX() const { return button->GetTransform().LocalScale().x; }

    CallLog calls;
    ScaleButton* button = nullptr;
};

TEST_F(ScaleButtonTest, TheBounceRunsOnRealTimeAndCallsBackAfterAQuarterSecond) {
    Build();
    // Game time stands still from here on, so any movement or callback below must be driven by
    // real time.
    Eng().SetTimeScale(0);
    Tap(kInside);
    float lowest = ScaleX();
    for (int frame = 0; frame < 12; ++frame) { // 0.2 s: past the way down, not yet back up
        Frames(1);
        // The lowest point may fall on any of the frames, so the minimum is kept over all of them.
        lowest = std::min(lowest, ScaleX());
    }
    EXPECT_NEAR(lowest, 0.9f, 1e-3f);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(button->isClick);

    // This brings the total to about 0.3 s, past the 0.25 s bounce. Callback and event come only
    // at its end, and the button accepts taps again.
    Seconds(0.1);
    EXPECT_EQ(calls, (CallLog{"callback", "event"}));
    EXPECT_FALSE(button->isClick);
    EXPECT_TRUE(Near(button->GetTransform().LocalScale(), Vector3::one()));
}

TEST_F(ScaleButtonTest, ATapDuringTheBounceIsIgnored) {
    Build();
    Tap(kInside);
    Seconds(0.1);
    Tap(kInside);
    // Still the first bounce: a restarted one would end only 0.25 s after the second tap.
    Seconds(0.2);
    EXPECT_EQ(calls, (CallLog{"callback", "event"}));
    // The wait leaves time for a second bounce, so the unchanged log shows that the ignored tap
    // was not queued either.
    Seconds(0.3);
    EXPECT_EQ(calls, (CallLog{"callback", "event"}));
    Tap(kInside);
    Seconds(0.5);
    // The tap after the bounce adds one callback and one event to the two entries already there: 2
    // + 2 = 4.
    EXPECT_EQ(calls.size(), 4u);
}

// The bounce works with absolute scales. From an authored 2 it goes down to 0.9, not to 2 * 0.9 =
// 1.8, and it ends at 1 instead of returning to 2.
TEST_F(ScaleButtonTest, AButtonAuthoredAtScaleTwoBouncesToNineTenthsAndSettlesAtOne) {
    Build({2, 2, 2});
    Tap(kInside);
    float lowest = ScaleX();
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        lowest = std::min(lowest, ScaleX());
    }
    EXPECT_NEAR(lowest, 0.9f, 1e-3f);
    EXPECT_TRUE(Near(button->GetTransform().LocalScale(), Vector3::one()));
}

TEST_F(ScaleButtonTest, DisablingMidBounceDropsItWithoutCallingBackAndTheButtonWorksAgainLater) {
    Build();
    Tap(kInside);
    Seconds(0.1);
    // Disabling drops the bounce at once: the flag is cleared and the scale is back at one before
    // another frame runs, hence the tight tolerance.
    button->SetEnabled(false);
    EXPECT_FALSE(button->isClick);
    EXPECT_TRUE(Near(button->GetTransform().LocalScale(), Vector3::one(), 1e-6f));
    Seconds(0.5);
    EXPECT_TRUE(calls.empty());

    button->SetEnabled(true);
    // This tap is accepted only because disabling cleared isClick. A flag left set would make the
    // button treat every later tap as one during a bounce.
    Tap(kInside);
    Seconds(0.5);
    EXPECT_EQ(calls, (CallLog{"callback", "event"}));
}

// --- RippleButton ---------------------------------------------------------------------------------

class RippleButtonTest : public kittest::KitTest {
protected:
    // No engine Button is added here, unlike for ScaleButton: RippleButton takes the press and the
    // release itself. The hold flag is set before the object is activated.
    void Build(bool hold, Vector3 authoredScale = Vector3::one()) {
        engine::GameObject& go = MakeInactiveTarget("Ripple", {100, 100, 100, 100});
        go.GetTransform().SetLocalScale(authoredScale);
        button = &go.AddComponent<RippleButton>();
        button->hold = hold;
        button->buttonClickEvent = &RecordedEvent(calls, "event");
        button->m_OnClick.AddListener([this] { calls.push_back("callback"); });
        go.SetActive(true);
    }
    Vector3 Scale() const { return button->GetTransform().LocalScale(); }

    CallLog calls;
    RippleButton* button = nullptr;
};

TEST_F(RippleButtonTest, APressRaisesAndShrinksOnRealTimeAndTheReleaseCallsBackAndSnapsBack) {
    Build(false, {2, 2, 2});
    Eng().SetTimeScale(0);
    Press(kInside);
    // The event belongs to the press and the callback to the release, the reverse of ScaleButton's
    // order.
    EXPECT_EQ(calls, (CallLog{"event"}));
    EXPECT_TRUE(button->clicking);
    Seconds(0.3);
    // The shrink is relative to the authored scale: 2 * 0.9 = 1.8. It is reached while the time
    // scale is zero, so it runs on real time.
    EXPECT_TRUE(Near(Scale(), {1.8f, 1.8f, 1.8f}));
    EXPECT_EQ(calls, (CallLog{"event"}));

    Release(kInside);
    EXPECT_EQ(calls, (CallLog{"event", "callback"}));
    EXPECT_FALSE(button->clicking);
    // The release puts the authored 2 back directly rather than animating towards it, so the
    // tolerance can be tight.
    EXPECT_TRUE(Near(Scale(), {2, 2, 2}, 1e-6f));
}

TEST_F(RippleButtonTest, AHeldButtonCallsBackEveryFrameWhilePressedAndNotAtTheRelease) {
    Build(true);
    Press(kInside);
    EXPECT_EQ(calls, (CallLog{"event"}));
    Frames(5);
    // The release frame's own step still sees the press; the release adds nothing.
    Release(kInside);
    // One event from the press, five callbacks from the five frames and one from the frame of the
    // release make seven entries.
    EXPECT_EQ(calls.size(), 1u + 6u);
    Frames(3);
    EXPECT_EQ(calls.size(), 1u + 6u);
}

TEST_F(RippleButtonTest, ANonInteractableButtonIgnoresThePressButStillSnapsBackAtTheRelease) {
    Build(false);
    button->isInteractable = false;
    Press(kInside);
    Seconds(0.2);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Near(Scale(), Vector3::one(), 1e-6f));
    // The ignored press left the scale at one, so a snap back would not show. Setting 0.5 by hand
    // makes the restoring visible.
    button->GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
    Release(kInside);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Near(Scale(), Vector3::one(), 1e-6f));
}

TEST_F(RippleButtonTest, ReleasingOffTheButtonStillCallsBackAndSnapsBack) {
    Build(false);
    Press(kInside);
    Seconds(0.1);
    // The point lies far outside the 100 to 200 range of the rectangle. The release still goes to
    // the button that took the press, so it cannot stay shrunk.
    Release({900, 1500});
    EXPECT_EQ(calls, (CallLog{"event", "callback"}));
    EXPECT_TRUE(Near(Scale(), Vector3::one(), 1e-6f));
}

// --- TwoLayerButton -------------------------------------------------------------------------------

struct OffsetCase {
    TwoLayerButton::Type type;
    Vector2 offset;
    // Where the front layer ends up while pressed. The axis named by the type goes to zero and the
    // other keeps its offset: Vertical with (5, 12) gives (5, 0), Horizontal with (8, 3) gives (0,
    // 3).
    Vector2 pressed;
};
// GoogleTest finds this overload through the argument's namespace and uses it to describe a
// parameter, so a failing case reads as a type and an offset instead of raw bytes.
void PrintTo(const OffsetCase& c, std::ostream* os) {
    *os << (c.type == TwoLayerButton::Type::Vertical ? "Vertical" : "Horizontal") << " offset (" << c.offset.x << ", "
        << c.offset.y << ")";
}

class TwoLayerButtonTest : public kittest::KitTest, public ::testing::WithParamInterface<OffsetCase> {
protected:
    void Build(const OffsetCase& c, bool hold = false) {
        engine::GameObject& go = MakeInactiveTarget("TwoLayer", {100, 100, 100, 100});
        engine::SpriteImage& frontImage = MakeImageAt("Front", go.GetTransform(), {0, 0, 100, 100});
        front = &RectOf(frontImage);
        // The front layer is placed at the offset by hand, so it begins in the resting position to
        // which a release must return it.
        front->SetAnchoredPosition(c.offset);
        button = &go.AddComponent<TwoLayerButton>();
        button->front = &frontImage;
        button->offset = c.offset;
        button->type = c.type;
        button->hold = hold;
        button->m_OnClick.AddListener([this] { ++callbacks; });
        go.SetActive(true);
    }

    TwoLayerButton* button = nullptr;
    engine::RectTransform* front = nullptr;
    int callbacks = 0;
};

TEST_P(TwoLayerButtonTest, TheFrontLayerSinksOnRealTimeWhilePressedAndSnapsBackAtTheRelease) {
    const OffsetCase& c = GetParam();
    Build(c);
    Eng().SetTimeScale(0);
    Press(kInside);
    Seconds(0.25);
    EXPECT_TRUE(Near(front->AnchoredPosition(), c.pressed));
    EXPECT_EQ(callbacks, 0);

    Release(kInside);
    EXPECT_TRUE(Near(front->AnchoredPosition(), c.offset, 1e-6f));
    EXPECT_EQ(callbacks, 1);
    // Further frames must not move the layer, which shows that the sinking animation ended with
    // the release.
    Frames(10);
    EXPECT_TRUE(Near(front->AnchoredPosition(), c.offset, 1e-6f));
}

// For each type, one case has a zero on the other axis and one does not. The second kind would
// catch a press that cleared both coordinates.
INSTANTIATE_TEST_SUITE_P(Types, TwoLayerButtonTest,
                         ::testing::Values(OffsetCase{TwoLayerButton::Type::Vertical, {0, 12}, {0, 0}},
                                           OffsetCase{TwoLayerButton::Type::Vertical, {5, 12}, {5, 0}},
                                           OffsetCase{TwoLayerButton::Type::Horizontal, {8, 0}, {0, 0}},
                                           OffsetCase{TwoLayerButton::Type::Horizontal, {8, 3}, {0, 3}}));

// This is a plain test on a parameterised fixture, so there is no parameter to ask for: it builds
// its own case and must not call GetParam.
TEST_F(TwoLayerButtonTest, AHeldButtonCallsBackEveryFrameAndNotAtTheRelease) {
    Build({TwoLayerButton::Type::Vertical, {0, 12}, {0, 0}}, true);
    Press(kInside);
    Frames(4);
    Release(kInside);
    // Four frames while pressed and the frame of the release give five callbacks. The release
    // itself adds none.
    EXPECT_EQ(callbacks, 5);
    EXPECT_TRUE(Near(front->AnchoredPosition(), {0, 12}, 1e-6f));
}

// --- Toggle ---------------------------------------------------------------------------------------

class ToggleTest : public kittest::KitTest {
protected:
    // The object is active from the start and its fields are filled in afterwards, so the tests
    // rely on SetState, not on enabling, to show a state. The thumb travels 60, which is the
    // background's width of 120 less its own 60.
    void SetUp() override {
        engine::GameObject& go = MakeRect("Switch", &T(Canvas())).GetGameObject();
        toggle = &go.AddComponent<Toggle>();
        toggle->background = &MakeImageAt("Background", go.GetTransform(), {0, 0, 120, 60});
        toggle->thumb = &MakeRectAt("Thumb", go.GetTransform(), {0, 0, 60, 60});
        toggle->onText = &MakeRect("OnText", &go.GetTransform()).GetGameObject().AddComponent<engine::TextLabel>();
        toggle->offText = &MakeRect("OffText", &go.GetTransform()).GetGameObject().AddComponent<engine::TextLabel>();
        toggle->onSprite = &Eng().CreateAsset<engine::Sprite>("On");
        toggle->offSprite = &Eng().CreateAsset<engine::Sprite>("Off");
        toggle->offThumbPos = {0, 0};
        toggle->onThumbPos = {60, 0};
    }
    Vector2 Thumb() const { return toggle->thumb->AnchoredPosition(); }

    Toggle* toggle = nullptr;
};

TEST_F(ToggleTest, SetStateWithoutAnimationShowsEverythingInTheSameFrame) {
    // Without animation the thumb, the sprite and both texts must change inside the call, since no
    // frame is stepped before the checks.
    toggle->SetState(true, false);
    EXPECT_TRUE(Near(Thumb(), {60, 0}, 1e-6f));
    EXPECT_EQ(toggle->background->GetSprite(), toggle->onSprite.Get());
    EXPECT_TRUE(toggle->onText->GetGameObject().ActiveSelf());
    EXPECT_FALSE(toggle->offText->GetGameObject().ActiveSelf());

    toggle->SetState(false, false);
    EXPECT_TRUE(Near(Thumb(), {0, 0}, 1e-6f));
    EXPECT_EQ(toggle->background->GetSprite(), toggle->offSprite.Get());
    EXPECT_FALSE(toggle->onText->GetGameObject().ActiveSelf());
    EXPECT_TRUE(toggle->offText->GetGameObject().ActiveSelf());
}

TEST_F(ToggleTest, AnAnimatedThumbSlidesOnGameTimeAndANewStateStopsTheSlide) {
    toggle->SetState(true, true);
    // The slide has been started, but with game time stopped the thumb stays at its old position
    // even after half a second of frames.
    Eng().SetTimeScale(0);
    Seconds(0.5);
    EXPECT_TRUE(Near(Thumb(), {0, 0}, 1e-6f));
    Eng().SetTimeScale(1);
    Seconds(0.25);
    EXPECT_TRUE(Near(Thumb(), {60, 0}));

    toggle->SetState(false, true);
    // Three frames are too few for the slide back to finish, so the thumb is caught between 60 and
    // 0.
    Frames(3);
    EXPECT_GT(Thumb().x, 0.0f);
    toggle->SetState(true, false);
    // This is as long as a whole slide was given above. Had the old one kept running, it would
    // have pulled the thumb away from 60 by now.
    Seconds(0.25);
    EXPECT_TRUE(Near(Thumb(), {60, 0}, 1e-6f));
}

// --- GrayScaleButton ------------------------------------------------------------------------------

class GrayScaleButtonTest : public kittest::KitTest {};

TEST_F(GrayScaleButtonTest, EnablingGreysTheSubtreeAndDisablingRestoresExactlyWhatWasThere) {
    engine::GameObject& root = MakeRect("Button", &T(Canvas())).GetGameObject();
    engine::SpriteImage& icon = root.AddComponent<engine::SpriteImage>();
    engine::GameObject& hidden = MakeRect("Hidden", &root.GetTransform()).GetGameObject();
    // An inactive child is part of the setup because greying has to reach hidden objects of the
    // subtree too.
    hidden.SetActive(false);
    engine::SpriteImage& hiddenImage = hidden.AddComponent<engine::SpriteImage>();
    auto& label = MakeRect("Label", &root.GetTransform()).GetGameObject().AddComponent<engine::TextLabel>();
    // The four channels all differ and alpha is not 1, so restoring the wrong channel or
    // forgetting alpha would show.
    const engine::Color original{0.2f, 0.4f, 0.6f, 0.5f};
    label.SetColor(original);
    auto& doomed = MakeRect("Doomed", &root.GetTransform()).GetGameObject().AddComponent<engine::TextLabel>();

    // The object is already active, so adding the component enables it and greys the subtree
    // within this call.
    auto& gray = root.AddComponent<GrayScaleButton>();
    EXPECT_EQ(icon.GetMaterial(), engine::MaterialVariant::Grayscale);
    EXPECT_EQ(hiddenImage.GetMaterial(), engine::MaterialVariant::Grayscale);
    // The weighted sum is 0.06 + 0.236 + 0.066 = 0.362. The grey label carries it in all three
    // colour channels and has its alpha raised to 1.
    const float y = 0.3f * 0.2f + 0.59f * 0.4f + 0.11f * 0.6f;
    EXPECT_EQ(label.GetColor(), (engine::Color{y, y, y, 1}));

    // This child arrives after the greying, so it keeps its normal material and disabling has
    // nothing to restore on it.
    auto& late = MakeRect("Late", &root.GetTransform()).GetGameObject().AddComponent<engine::SpriteImage>();
    // The label was recorded when the component was enabled and is gone before it is disabled.
    // Restoring has to pass over it and still reach the others.
    engine::DestroyImmediate(&doomed.GetGameObject());
    gray.SetEnabled(false);
    EXPECT_EQ(icon.GetMaterial(), engine::MaterialVariant::Normal);
    EXPECT_EQ(hiddenImage.GetMaterial(), engine::MaterialVariant::Normal);
    EXPECT_EQ(label.GetColor(), original);
    EXPECT_EQ(late.GetMaterial(), engine::MaterialVariant::Normal);

    // The maps are rebuilt at every enabling, so the late child is greyed now.
    gray.SetEnabled(true);
    EXPECT_EQ(late.GetMaterial(), engine::MaterialVariant::Grayscale);
}

} // namespace
