/*
 * Checks the debug drawing helpers, the placeholder advertisement views and the tap-counting
 * console caller through the state they leave in the engine. The drawing tests call SorvanerDraw
 * and read the recorded lines back, from the World layer for plain calls and from the Overlay
 * layer for the Gizmo calls. The view tests fill in a view while its object is inactive, activate
 * it, and compare the picture's active flag and a shared call log after each button method. The
 * caller tests mix taps with frames, because the count depends on the game time between taps.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/debug/DebugDraw.h"
#include "engine/platform/WebClient.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/TextureImage.h"
#include "framework/debug_utils/BannerMockUI.h"
#include "framework/debug_utils/InterstitialMockUI.h"
#include "framework/debug_utils/LunarConsoleCaller.h"
#include "framework/debug_utils/RewardMockUI.h"
#include "framework/debug_utils/SorvanerDraw.h"
#include "tests/framework/kit/KitFixture.h"

namespace {

using engine::DebugLine;
using engine::DebugLineLayer;
using engine::Vector3;
using kittest::CallLog;
using Sorvane::DebugUtils::SorvanerDraw;
using uitest::Near;

class DebugDrawingTest : public kittest::KitTest {
protected:
    // Returns the list by value, so a list fetched earlier does not change with a later draw or
    // Clear; fetch it again after either.
    std::vector<DebugLine> Lines(DebugLineLayer layer) { return engine::DebugDraw::Current().LinesOn(layer); }
    /// Every line starts where the one before it ended.
    static ::testing::AssertionResult Joined(const std::vector<DebugLine>& lines) {
        // Begins at the second line, so a list of no lines or one line passes; the tests that use
        // this assert the count first.
        for (size_t i = 1; i < lines.size(); ++i) {
            if (!(lines[i].start == lines[i - 1].end)) {
                return ::testing::AssertionFailure()
                       << "line " << i << " does not start where line " << i - 1 << " ends";
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(DebugDrawingTest, AnArrowIsItsShaftAndTwoHeadRaysTurnedBackTwentyDegreesEachWay) {
    SorvanerDraw::DrawArrow({0, 0, 0}, {0, 0, 1});
    std::vector<DebugLine> lines = Lines(DebugLineLayer::World);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(Near(lines[0].start, {0, 0, 0}));
    EXPECT_TRUE(Near(lines[0].end, {0, 0, 1}));
    // The default head is 0.25 long at 20 degrees, so s is about 0.086 and c about 0.235: the two
    // rays run from the tip (0, 0, 1) back to about (-0.086, 0, 0.765) and (0.086, 0, 0.765).
    const float s = 0.25f * std::sin(20 * engine::Mathf::Deg2Rad);
    const float c = 0.25f * std::cos(20 * engine::Mathf::Deg2Rad);
    EXPECT_TRUE(Near(lines[1].start, {0, 0, 1}));
    EXPECT_TRUE(Near(lines[1].end, {-s, 0, 1 - c}));
    EXPECT_TRUE(Near(lines[2].start, {0, 0, 1}));
    EXPECT_TRUE(Near(lines[2].end, {s, 0, 1 - c}));
    for (const DebugLine& line : lines) {
        EXPECT_EQ(line.color, engine::Color::white());
        EXPECT_FLOAT_EQ(line.duration, 0);
    }
}

TEST_F(DebugDrawingTest, ArrowOverloadsCarryColourDurationAndHeadShape) {
    // The second argument is an offset from the first and not an end point: from x = 1 with an
    // offset of 2 the shaft ends at x = 3. The last two arguments are the head length and the head
    // angle.
    SorvanerDraw::DrawArrow({1, 0, 0}, {2, 0, 0}, 3.0f, engine::Color::red(), 0.5f, 90.0f);
    std::vector<DebugLine> lines = Lines(DebugLineLayer::World);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(Near(lines[0].end, {3, 0, 0}));
    // A right angle each way: the head rays stand across the shaft.
    EXPECT_TRUE(Near(lines[1].end - lines[1].start, {0, 0, 0.5f}));
    EXPECT_TRUE(Near(lines[2].end - lines[2].start, {0, 0, -0.5f}));
    for (const DebugLine& line : lines) {
        EXPECT_EQ(line.color, engine::Color::red());
        EXPECT_FLOAT_EQ(line.duration, 3.0f);
    }

    // The gizmo variant draws on the other layer, so the three World lines from above do not enter
    // this count. It also leaves its colour set as the overlay colour.
    SorvanerDraw::DrawArrowGizmo({0, 0, 0}, {0, 0, 1}, engine::Color::green());
    std::vector<DebugLine> overlay = Lines(DebugLineLayer::Overlay);
    ASSERT_EQ(overlay.size(), 3u);
    EXPECT_EQ(engine::DebugDraw::Current().OverlayColor(), engine::Color::green());
    EXPECT_EQ(overlay[2].color, engine::Color::green());
}

TEST_F(DebugDrawingTest, ACircleIsSixtyThreeChordsFromAndBackToItsStart) {
    SorvanerDraw::DrawCircle({0, 0, 0}, 1);
    std::vector<DebugLine> lines = Lines(DebugLineLayer::World);
    // A step is 0.1 radian: 62 steps reach 6.2, short of a full turn of about 6.283, and the 63rd
    // chord closes the remaining 0.083 or so.
    ASSERT_EQ(lines.size(), 63u);
    EXPECT_TRUE(Near(lines.front().start, {1, 0, 0}, 1e-6f));
    EXPECT_TRUE(Near(lines.back().end, {1, 0, 0}, 1e-6f));
    EXPECT_TRUE(Near(lines[0].end, {std::cos(0.1f), 0, std::sin(0.1f)}, 1e-6f));
    EXPECT_TRUE(Joined(lines));
    EXPECT_TRUE(Lines(DebugLineLayer::Overlay).empty());
}

TEST_F(DebugDrawingTest, ACircleGizmoOfSixtyPointsIsSixtyStepsAndAClosingLineOfAlmostNoLength) {
    SorvanerDraw::DrawCircleGizmo({2, 1, 0}, 2);
    std::vector<DebugLine> lines = Lines(DebugLineLayer::Overlay);
    // Sixty steps of 6 degrees already come back to the start at (2 + 2, 1, 0), give or take
    // rounding. The 61st line joins that rounded point to the start, which is why its length is
    // tested against a small bound and not against zero.
    ASSERT_EQ(lines.size(), 61u);
    EXPECT_TRUE(Near(lines.front().start, {4, 1, 0}, 1e-5f));
    EXPECT_TRUE(Near(lines.back().end, {4, 1, 0}, 1e-5f));
    EXPECT_LT(Vector3::Distance(lines.back().start, lines.back().end), 1e-4f);
    EXPECT_TRUE(Joined(lines));
}

TEST_F(DebugDrawingTest, ACircleGizmoOfNoOrNegativePointsDrawsNothing) {
    SorvanerDraw::DrawCircleGizmo({0, 0, 0}, 1, -5);
    SorvanerDraw::DrawCircleGizmo({0, 0, 0}, 1, 0);
    EXPECT_TRUE(Lines(DebugLineLayer::Overlay).empty());
}

TEST_F(DebugDrawingTest, AnArcDrawsBothRadiiAndItsPiecesBetweenTheAngles) {
    // Angles run from +z towards +x: 0 degrees is (0, 0, 1) and 90 degrees is (1, 0, 0). Three
    // pieces of 30 degrees pass through (0.5, 0, h) and (h, 0, 0.5), where h = cos 30, about
    // 0.866.
    SorvanerDraw::DrawArcGizmo({0, 0, 0}, 1, 0, 90, 3, false);
    std::vector<DebugLine> lines = Lines(DebugLineLayer::Overlay);
    const float h = std::sqrt(3.0f) / 2;
    // The two radii come first, at index 0 and 1, and the pieces follow from index 2 on.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(Near(lines[0].end, {0, 0, 1}));
    EXPECT_TRUE(Near(lines[1].end, {1, 0, 0}));
    EXPECT_TRUE(Near(lines[2].start, {0, 0, 1}));
    EXPECT_TRUE(Near(lines[2].end, {0.5f, 0, h}));
    EXPECT_TRUE(Near(lines[3].end, {h, 0, 0.5f}));
    EXPECT_TRUE(Near(lines[4].end, {1, 0, 0}));

    // Backwards, with arrows: every piece gets its head.
    engine::DebugDraw::Current().Clear();
    SorvanerDraw::DrawArcGizmo({0, 0, 0}, 1, 90, 0, 3, true);
    lines = Lines(DebugLineLayer::Overlay);
    // The radii stay plain lines, while each of the three pieces is a shaft and two head rays: 2 +
    // 9 = 11. The last line is therefore a head ray, and it starts at the tip of the last piece,
    // at 0 degrees.
    ASSERT_EQ(lines.size(), 2u + 3u * 3u);
    EXPECT_TRUE(Near(lines[2].start, {1, 0, 0}));
    EXPECT_TRUE(Near(lines.back().start, {0, 0, 1}));
}

TEST_F(DebugDrawingTest, AnArcOfEqualAnglesIsTwoRadiiAndAnEmptyLineAndResolutionZeroDrawsNothing) {
    SorvanerDraw::DrawArcGizmo({0, 0, 0}, 1, 45, 45, 4, true);
    std::vector<DebugLine> lines = Lines(DebugLineLayer::Overlay);
    // Arrows are asked for, yet the piece of no length gets no head: two radii and one line, not
    // five lines.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(Near(lines[0].end, lines[1].end));
    EXPECT_TRUE(Near(lines[2].start, lines[2].end));

    engine::DebugDraw::Current().Clear();
    // Zero leaves out the radii as well, so the layer is still empty for the next call, which has
    // no Clear of its own and expects exactly two radii and one piece.
    SorvanerDraw::DrawArcGizmo({0, 0, 0}, 1, 0, 90, 0, false);
    EXPECT_TRUE(Lines(DebugLineLayer::Overlay).empty());
    // A negative resolution would step away from the end angle for ever: only the closing piece comes.
    SorvanerDraw::DrawArcGizmo({0, 0, 0}, 1, 0, 90, -3, false);
    EXPECT_EQ(Lines(DebugLineLayer::Overlay).size(), 3u);
}

// --- Placeholder advertisement views --------------------------------------------------------------

class MockViewTest : public kittest::KitTest {
protected:
    // Showing a view starts a picture request, so the client is put offline before a view exists
    // and the tests do not depend on a network.
    void SetUp() override { engine::WebClient::Current().SetOffline(true); }
    /// A placeholder picture under `view`, inactive until shown.
    Sorvane::Common::RandomImage& ImageUnder(engine::GameObject& view) {
        engine::RectTransform& rt = MakeRectAt("Picture", view.GetTransform(), {0, 0, 300, 250});
        rt.GetGameObject().AddComponent<engine::TextureImage>();
        return rt.GetGameObject().AddComponent<Sorvane::Common::RandomImage>();
    }
    template <class View> View& MakeView() {
        engine::GameObject& go = MakeRect("View", &T(Canvas())).GetGameObject();
        // Inactive before the component is added, so that the picture, and the events set by the
        // test, are in place when the view is enabled. The test has to activate the object itself.
        go.SetActive(false);
        auto& view = go.AddComponent<View>();
        view.image = &ImageUnder(go);
        return view;
    }
    // Reads the picture's own flag. ImageUnder does not clear that flag, so a false result right
    // after activation means the picture was switched off at that moment.
    static bool Shown(const engine::Ref<Sorvane::Common::RandomImage>& image) {
        return image->GetGameObject().ActiveSelf();
    }

    CallLog calls;
};

TEST_F(MockViewTest, ARewardViewCompletesWithCompleteThenCloseAndCancelsWithCloseOnly) {
    auto& view = MakeView<Sorvane::DebugUtils::RewardMockUI>();
    view.adsCompleteRewardMockEvent = &RecordedEvent(calls, "complete");
    view.adsCloseRewardMockEvent = &RecordedEvent(calls, "close");
    view.GetGameObject().SetActive(true);
    EXPECT_FALSE(Shown(view.image));

    view.OnShow();
    EXPECT_TRUE(Shown(view.image));
    view.OnComplete();
    EXPECT_FALSE(Shown(view.image));
    // The order matters here: the reward is reported before the closing.
    EXPECT_EQ(calls, (CallLog{"complete", "close"}));

    view.OnShow();
    view.OnCancel();
    EXPECT_FALSE(Shown(view.image));
    // The log is not emptied between the two rounds, so cancelling shows up as one more "close"
    // without a second "complete".
    EXPECT_EQ(calls, (CallLog{"complete", "close", "close"}));
}

TEST_F(MockViewTest, InterstitialAndBannerViewsShowAndHideTheirPicture) {
    auto& interstitial = MakeView<Sorvane::DebugUtils::InterstitialMockUI>();
    interstitial.adsCloseInterstitialMockEvent = &RecordedEvent(calls, "close");
    interstitial.GetGameObject().SetActive(true);
    EXPECT_FALSE(Shown(interstitial.image));
    interstitial.OnShow();
    EXPECT_TRUE(Shown(interstitial.image));
    // Showing starts a new picture: black until its request ends.
    EXPECT_EQ(interstitial.image->ra->GetColor(), engine::Color::black());
    interstitial.OnClose();
    EXPECT_FALSE(Shown(interstitial.image));
    EXPECT_EQ(calls, (CallLog{"close"}));

    auto& banner = MakeView<Sorvane::DebugUtils::BannerMockUI>();
    banner.GetGameObject().SetActive(true);
    banner.OnShow();
    EXPECT_TRUE(Shown(banner.image));
    banner.OnHide();
    EXPECT_FALSE(Shown(banner.image));
}

// --- LunarConsoleCaller ---------------------------------------------------------------------------

class LunarConsoleCallerTest : public kittest::KitTest {
protected:
    void SetUp() override {
        // The image covers 100 by 100 units from the corner, so the taps at (50, 50) land in its
        // middle.
        engine::GameObject& go = MakeImageAt("Corner", T(Canvas()), {0, 0, 100, 100}).GetGameObject();
        caller = &go.AddComponent<Sorvane::DebugUtils::LunarConsoleCaller>();
    }
    Sorvane::DebugUtils::LunarConsoleCaller* caller = nullptr;
};

TEST_F(LunarConsoleCallerTest, QuickTapsCountOneToNineThenWrapAndAPauseStartsAgain) {
    std::vector<int> counts;
    for (int i = 0; i < 11; ++i) {
        Tap({50, 50});
        counts.push_back(caller->count);
        Seconds(0.3);
    }
    // The count wraps at ten: the tenth quick tap gives 0 and the eleventh gives 1 again.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
    // Adds to the 0.3 seconds already waited at the end of the loop, so the gap is about 0.7
    // seconds. The count was 1 before this tap; a quick tap would have made it 2, so a 1 here
    // shows the restart.
    Seconds(0.4);
    Tap({50, 50});
    EXPECT_EQ(caller->count, 1);
    EXPECT_FLOAT_EQ(caller->lastTimeClick, static_cast<float>(Eng().GameTime()));
}

TEST_F(LunarConsoleCallerTest, AtTimeScaleZeroEveryTapCountsAsQuick) {
    Tap({50, 50});
    // With the scale at zero the game time stands still while frames run, so the two seconds
    // waited before each click measure as no gap. One tap before and three clicks after give 4.
    Eng().SetTimeScale(0);
    for (int i = 0; i < 3; ++i) {
        Seconds(2);
        caller->OnPointerClick(engine::PointerEventData{});
    }
    EXPECT_EQ(caller->count, 4);
}

} // namespace
