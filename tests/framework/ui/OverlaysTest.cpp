/*
 * Checks three kinds of overlay against the frame clock, at 60 frames per second: a loading popup
 * with a minimum time, a fading image and a blocker that keeps a single instance. A second OnLoad
 * call tells the popup to hide, which it does once its minimum time is over; the fade reports its
 * end through a callback. Some durations follow the time scale and others real time, so the tests
 * convert seconds to frames accordingly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Exception.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/BlackScreen.h"
#include "framework/ui/LoadingBlockerCanvas.h"
#include "framework/ui/LoadingLevelPopup.h"
#include "framework/ui/popups/BasePopupController.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using Sorvane::UI::BlackScreen;
using Sorvane::UI::LoadingBlockerCanvas;
using Sorvane::UI::LoadingLevelPopup;

class LoadingLevelPopupTest : public uitest::UiTest {
protected:
    // Initialize comes last because the popup, its canvas group and its logo must be in place
    // under the controller by then; manualInitialize leaves that call to the fixture.
    LoadingLevelPopupTest() {
        auto& controller =
            MakeCanvas("Popups").GetGameObject().AddComponent<Sorvane::UI::Popups::BasePopupController>();
        controller.manualInitialize = true;
        auto& go = MakeRect("LoadingLevel", &T(controller)).GetGameObject();
        go.AddComponent<engine::Canvas>();
        group = &go.AddComponent<engine::CanvasGroup>();
        popup = &go.AddComponent<LoadingLevelPopup>();
        popup->logo = &MakeRect("Logo", &go.GetTransform());
        controller.Initialize();
    }
    bool Up() const { return popup->GetGameObject().ActiveSelf(); }
    /// Seconds of real time until the overlay starts fading (IsLoading cleared), at most `limit`.
    double SecondsUntilHidden(double limit) {
        // On a time-out this returns about `limit`, which the caller's check on the waiting time
        // then rejects.
        double begin = Eng().UnscaledTime();
        while (popup->IsLoading() && Eng().UnscaledTime() - begin < limit) {
            Frames();
        }
        return Eng().UnscaledTime() - begin;
    }

    engine::CanvasGroup* group = nullptr;
    LoadingLevelPopup* popup = nullptr;
};

struct SecondCallCase {
    const char* name;
    bool show;
    // Must not be 0, as the expected waiting time is divided by it.
    float timeScale;
};

class LoadingLevelSecondCallTest : public LoadingLevelPopupTest,
                                   public ::testing::WithParamInterface<SecondCallCase> {};

TEST_P(LoadingLevelSecondCallTest, AnyCallWhileLoadingHidesTheOverlayWhenTheScaledMinimumTimeEnds) {
    Eng().SetTimeScale(GetParam().timeScale);
    popup->OnLoad(true);
    EXPECT_TRUE(Up());
    EXPECT_TRUE(popup->IsLoading());
    EXPECT_EQ(group->Alpha(), 1);
    Frames();
    EXPECT_LT(popup->logo->LocalScale().x, 2.5f); // the logo shrinks in from 2.5
    EXPECT_GT(popup->logo->LocalScale().x, 2.3f);
    Frames(29);
    // Even a call with show true just asks for the hide, because the overlay is already loading.
    popup->OnLoad(GetParam().show);
    EXPECT_TRUE(popup->IsHide());
    EXPECT_TRUE(popup->IsLoading());

    // The first 30 frames are the 0.5 s. The minimum is 2 s of scaled time: at scale 0.5 it ends
    // after 2 / 0.5 = 4 s, so about 3.5 s remain, within the limit of 6.
    double waited = 0.5 + SecondsUntilHidden(6);
    EXPECT_NEAR(waited, 2 / GetParam().timeScale, 2.0 / 60);
    // The request is used up when the fade begins, while the overlay is still active.
    EXPECT_FALSE(popup->IsHide());
    EXPECT_TRUE(Up());
    Frames(30);
    EXPECT_GT(group->Alpha(), 0.0f);
    EXPECT_LT(group->Alpha(), 0.5f);
    Frames(31); // the fade lasts 1 s of real time
    EXPECT_FALSE(Up());
}

INSTANTIATE_TEST_SUITE_P(Calls, LoadingLevelSecondCallTest,
                         ::testing::Values(SecondCallCase{"ShowAgain", true, 1}, SecondCallCase{"Hide", false, 1},
                                           SecondCallCase{"HideAtHalfSpeed", false, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoadingLevelPopupTest, WithoutAHideRequestItStaysUpAndALaterRequestHidesAtOnce) {
    popup->OnLoad(true);
    // 3 s are past the 2 s minimum, so the later hide request has nothing left to wait for.
    Frames(180);
    EXPECT_TRUE(popup->IsLoading());
    EXPECT_EQ(group->Alpha(), 1);
    popup->OnLoad(false);
    EXPECT_FALSE(popup->IsLoading());
    Frames(61);
    EXPECT_FALSE(Up());
    // Idle again: the next show starts a new loading.
    popup->OnLoad(true);
    EXPECT_TRUE(Up());
    EXPECT_TRUE(popup->IsLoading());
}

TEST_F(LoadingLevelPopupTest, AHideWhenIdleFadesOutAtOnce) {
    // Switched on by hand, so the overlay is up without a loading under way.
    popup->GetGameObject().SetActive(true);
    group->SetAlpha(1);
    popup->OnLoad(false);
    EXPECT_FALSE(popup->IsLoading());
    Frames(30);
    EXPECT_NEAR(group->Alpha(), 0.25f, 0.05f);
    Frames(31);
    EXPECT_FALSE(Up());
}

TEST_F(LoadingLevelPopupTest, DeactivatingStopsTheLoading) {
    popup->OnLoad(true);
    // With the hide already requested the routine would fade the overlay after 2 s; the 180 frames
    // below go past that.
    popup->OnLoad(false);
    Frames(10);
    popup->GetGameObject().SetActive(false);
    float scale = popup->logo->LocalScale().x;
    Frames(180);
    EXPECT_EQ(popup->logo->LocalScale().x, scale); // its animations stopped where they stood
    EXPECT_EQ(group->Alpha(), 1);                  // and the routine never reached its hide
}

class BlackScreenTest : public uitest::UiTest {
protected:
    BlackScreenTest() {
        auto& canvas = MakeCanvas("Fader");
        screen = &canvas.GetGameObject().AddComponent<BlackScreen>();
        screen->image = &MakeImageAt("Black", T(canvas), {0, 0, 1080, 1920});
        // The red part is not 0, so a test can tell that a fade changes alpha and leaves the
        // colour alone.
        screen->image->SetColor(Color(0.2f, 0.1f, 0, 1));
        screen->Initialize();
    }
    bool Visible() const { return screen->image->GetGameObject().ActiveSelf(); }
    BlackScreen* screen = nullptr;
};

class BlackScreenScaleTest : public BlackScreenTest, public ::testing::WithParamInterface<float> {};

TEST_P(BlackScreenScaleTest, ShowFadesInOverScaledTimeAndCallsBackOnce) {
    Eng().SetTimeScale(GetParam());
    EXPECT_FALSE(Visible());
    int called = 0;
    screen->Show(0.3f, [&called] { ++called; });
    EXPECT_TRUE(Visible());
    EXPECT_EQ(screen->image->GetColor().a, 0);
    EXPECT_EQ(screen->image->GetColor().r, 0.2f);
    // The 0.3 s run on scaled time: 0.3 / 1 * 60 = 18 frames at full speed, 0.3 / 0.5 * 60 = 36 at
    // half. The callback must be missing one frame before the end and present one frame after.
    int frames = static_cast<int>(std::lround(0.3 / GetParam() * 60));
    Frames(frames - 1);
    EXPECT_EQ(called, 0);
    EXPECT_LT(screen->image->GetColor().a, 1.0f);
    Frames(2);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(screen->image->GetColor().a, 1);
    Frames(30);
    EXPECT_EQ(called, 1);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, BlackScreenScaleTest, ::testing::Values(1.0f, 0.5f));

TEST_F(BlackScreenTest, HideRightAfterShowDropsTheShowAndEndsHidden) {
    int shown = 0;
    int hidden = 0;
    screen->Show(0.3f, [&shown] { ++shown; });
    Frames(6);
    screen->Hide(0.2f, [&hidden] { ++hidden; });
    // The 0.2 s hide takes 12 frames; one more lets it finish.
    Frames(13);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(screen->image->GetColor().a, 0);
    EXPECT_EQ(screen->GetGameObject().GetScene(), Eng().KeepAliveScene());
}

class LoadingBlockerCanvasTest : public uitest::UiTest {};

TEST_F(LoadingBlockerCanvasTest, TheFirstBlockerRegistersHiddenAndLaterOnesDestroyThemselves) {
    auto& first = MakeCanvas("Blocker").GetGameObject().AddComponent<LoadingBlockerCanvas>();
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    EXPECT_EQ(first.GetGameObject().GetScene(), Eng().KeepAliveScene());
    // Held in a Ref because this blocker is gone after the next frame and IsAlive must still be
    // answerable.
    engine::Ref<LoadingBlockerCanvas> second =
        &MakeCanvas("Blocker2").GetGameObject().AddComponent<LoadingBlockerCanvas>();
    Frames();
    EXPECT_FALSE(second.IsAlive());
    EXPECT_EQ(&LoadingBlockerCanvas::Instance(), &first);
    LoadingBlockerCanvas::Instance().Show();
    EXPECT_TRUE(first.GetGameObject().ActiveSelf());
    LoadingBlockerCanvas::Instance().Hide();
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
}

TEST_F(LoadingBlockerCanvasTest, InstanceNeedsABlockerInTheLoadedScenes) {
    // No blocker is made here; the lookup throws instead of creating one.
    EXPECT_THROW(LoadingBlockerCanvas::Instance(), engine::NullReferenceException);
}

} // namespace
