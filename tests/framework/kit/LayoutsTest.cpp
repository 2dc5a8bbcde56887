/*
 * Checks the layout components by comparing the anchors, sizes and positions they leave on real
 * rectangles with values worked out by hand. The safe-area and fit-screen tests set the screen
 * size first, since the results derive from it. The list tests build three items under a vertical
 * group, then hide, show or move single items and look at where the others end up, either at once
 * or after running frames through the slide.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Screen.h"
#include "framework/ui/layouts/FitScreenRectTransform.h"
#include "framework/ui/layouts/SafeArea.h"
#include "framework/ui/layouts/VerticalLayoutGroupCustom.h"
#include "framework/ui/layouts/VerticalLayoutItem.h"
#include "tests/framework/kit/KitFixture.h"

namespace {

using namespace Sorvane::UI::Layouts;
using engine::Vector2;
using engine::Vector3;
using uitest::Near;

// --- SafeArea -------------------------------------------------------------------------------------

class SafeAreaTest : public kittest::KitTest {};

// Anchors are fractions of the screen: the lower edge is 90 / 2400 = 0.0375 and the upper edge is
// (90 + 2250) / 2400 = 0.975.
TEST_F(SafeAreaTest, AnchorsFollowTheSafeAreaAndOnlyAChangedAreaIsAppliedAgain) {
    engine::Screen& screen = engine::Screen::Current();
    screen.SetSize(1080, 2400);
    screen.SetSafeArea({0, 90, 1080, 2250});
    engine::RectTransform& rect = MakeRect("Safe", &T(Canvas()));
    auto& safe = rect.GetGameObject().AddComponent<SafeArea>();

    safe.Initialize();
    EXPECT_EQ(safe.rect.Get(), &rect);
    EXPECT_TRUE(Near(rect.AnchorMin(), {0, 0.0375f}, 1e-6f));
    EXPECT_TRUE(Near(rect.AnchorMax(), {1, 0.975f}, 1e-6f));

    // An unchanged area leaves even a hand-moved anchor alone.
    rect.SetAnchorMin({0.5f, 0.5f});
    // The moved anchor serves as a marker: had the same area been applied again, it would be back
    // at (0, 0.0375).
    safe.Tick();
    EXPECT_TRUE(Near(rect.AnchorMin(), {0.5f, 0.5f}, 1e-6f));

    // A new x offset and width make the area differ from lastSafeArea, so both anchors are
    // written: 40 / 1080 on the left and (40 + 1000) / 1080 on the right.
    screen.SetSafeArea({40, 90, 1000, 2250});
    safe.Tick();
    EXPECT_TRUE(Near(rect.AnchorMin(), {40.0f / 1080, 0.0375f}, 1e-6f));
    EXPECT_TRUE(Near(rect.AnchorMax(), {1040.0f / 1080, 0.975f}, 1e-6f));
    EXPECT_EQ(safe.lastSafeArea, (engine::Rect{40, 90, 1000, 2250}));
}

// --- FitScreenRectTransform -----------------------------------------------------------------------

struct FitCase {
    int width, height;
    Vector2 refSize;
    Vector2 expected;
};
// GoogleTest finds this function through the argument's type and uses it to name the case in a
// failure message in place of its raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) {
    *os << c.width << " x " << c.height << " for " << c.refSize.x << " x " << c.refSize.y;
}

class FitScreenTest : public kittest::KitTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(FitScreenTest, TheRectangleCoversTheCanvasAtTheReferenceAspect) {
    const FitCase& c = GetParam();
    engine::Screen::Current().SetSize(c.width, c.height);
    engine::RectTransform& rect = MakeRect("Background", &T(Canvas()));
    rect.GetGameObject().AddComponent<FitScreenRectTransform>().refSize = c.refSize;
    Frames(1);
    EXPECT_TRUE(Near(rect.SizeDelta(), c.expected));
}

// The larger of the two ratios sets the scale, so no edge stays uncovered. For 1080 x 2400 the
// ratios are 1 and 1.25, giving 1350 x 2400; for 1440 x 1920 they are 1.333 and 1, giving 1440 x
// 2560. The last case has equal ratios and keeps its size.
INSTANTIATE_TEST_SUITE_P(Screens, FitScreenTest,
                         ::testing::Values(FitCase{1080, 2400, {1080, 1920}, {1350, 2400}},
                                           FitCase{1440, 1920, {1080, 1920}, {1440, 2560}},
                                           FitCase{1080, 1920, {1080, 1920}, {1080, 1920}}));

// --- VerticalLayoutGroupCustom / VerticalLayoutItem -----------------------------------------------

/// Three items of height 100, 10 apart, the first at the top (anchored y 0, -110, -220).
class VerticalListTest : public kittest::KitTest {
protected:
    void Build(bool upDown, std::vector<std::string> ids = {"a", "b", "c"}) {
        engine::RectTransform& list = MakeRect("List", &T(Canvas()));
        for (size_t i = 0; i < ids.size(); ++i) {
            engine::RectTransform& rt = MakeRect("Item" + std::to_string(i), &list);
            rt.SetSizeDelta({200, 100});
            rt.SetAnchoredPosition({0, -110.0f * static_cast<float>(i)});
            auto& item = rt.GetGameObject().AddComponent<VerticalLayoutItem>();
            item.tweenId = ids[i];
            items.push_back(&item);
        }
        // The list collects its items when it is created: authored before its object becomes active.
        list.GetGameObject().SetActive(false);
        group = &list.GetGameObject().AddComponent<VerticalLayoutGroupCustom>();
        group->upDown = upDown;
        group->spacing = 10;
        list.GetGameObject().SetActive(true);
    }
    // Here and in Scale, i is the order of creation from the top, which differs from the item's
    // Index() in a bottom-up list.
    float Y(size_t i) const { return items[i]->rt->AnchoredPosition().y; }
    Vector3 Scale(size_t i) const { return items[i]->GetTransform().LocalScale(); }

    VerticalLayoutGroupCustom* group = nullptr;
    std::vector<VerticalLayoutItem*> items;
};

TEST_F(VerticalListTest, HidingTheTopItemSlidesTheOthersUpByItsHeightAndSpacingAndShowingSlidesThemBack) {
    Build(true);
    int completed = 0;
    // The others have to travel one height plus one spacing, 100 + 10 = 110. Showing() turns false
    // at once, while the callback waits for the end of the animation: not yet at 0.4 seconds, done
    // by 0.8.
    items[0]->Hide(true, true, [&] { ++completed; });
    EXPECT_EQ(items[1]->Index(), 1);
    EXPECT_FLOAT_EQ(items[0]->Height(), 100);
    EXPECT_FALSE(items[0]->Showing());
    Seconds(0.4);
    EXPECT_GT(Y(1), -110.0f);
    EXPECT_LT(Y(1), 0.0f);
    EXPECT_EQ(completed, 0);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(Y(0), 0);
    EXPECT_FLOAT_EQ(Y(1), 0);
    EXPECT_FLOAT_EQ(Y(2), -110);
    EXPECT_TRUE(Near(Scale(0), Vector3::zero()));
    EXPECT_EQ(completed, 1);

    items[0]->Show();
    Seconds(0.8);
    EXPECT_FLOAT_EQ(Y(1), -110);
    EXPECT_FLOAT_EQ(Y(2), -220);
    EXPECT_TRUE(Near(Scale(0), Vector3::one()));
    EXPECT_TRUE(items[0]->Showing());
}

TEST_F(VerticalListTest, ABottomUpListCountsFromTheLastChildAndMovesTheOtherWay) {
    Build(false);
    // Reversed: the last child is item 0 of the list, and the items after it are the ones above.
    EXPECT_EQ(items[2]->Index(), 0);
    EXPECT_EQ(items[0]->Index(), 2);
    // With both flags false the change is complete when the call returns, so no frames are run.
    // The items above come down by 110: -110 becomes -220 and 0 becomes -110, while the hidden
    // item keeps its position.
    items[2]->Hide(false, false, nullptr);
    EXPECT_FLOAT_EQ(Y(1), -110 - 110);
    EXPECT_FLOAT_EQ(Y(0), 0 - 110);
    EXPECT_FLOAT_EQ(Y(2), -220);
}

TEST_F(VerticalListTest, AnImmediateHideScalesAtOnceNeverCallsBackAndARepeatedHideDoesNothing) {
    Build(true);
    int completed = 0;
    items[1]->Hide(false, false, [&] { ++completed; });
    EXPECT_TRUE(Near(Scale(1), Vector3::zero()));
    EXPECT_FLOAT_EQ(Y(2), -110);
    // The item is already hidden, so this call neither moves anything nor calls back, even though
    // it asks for an animation. A second slide would have taken the last item from -110 to 0.
    items[1]->Hide(true, true, [&] { ++completed; });
    Seconds(1);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(Y(2), -110);
    EXPECT_FLOAT_EQ(Y(0), 0);
}

TEST_F(VerticalListTest, MovesThatInterruptEachOtherEndAtTheirSum) {
    Build(true);
    items[0]->Hide();
    Seconds(0.3);
    // The last item is still on its way from -220 to -110 when this adds another 110. It has to
    // end at -220 + 110 + 110 = 0; counting from its position at the interruption would leave it
    // elsewhere.
    items[1]->Hide();
    Seconds(1);
    EXPECT_FLOAT_EQ(Y(1), 0);
    EXPECT_FLOAT_EQ(Y(2), 0);
    // Showing the first item pushes both others down by 110, and the two share -110 because the
    // second item is still hidden and takes no room.
    items[0]->Toggle(true, false, false, nullptr);
    EXPECT_FLOAT_EQ(Y(1), -110);
    EXPECT_FLOAT_EQ(Y(2), -110);
}

TEST_F(VerticalListTest, ItemsSharingAnIdShareTheirSlideSoMovingOneStopsTheOther) {
    Build(true, {"a", "same", "same"});
    items[0]->Hide();
    Seconds(0.3);
    // Item 2 has covered part of its way from -220 to -110 by now. Moving item 1 under the same id
    // ends that slide, so item 2 stays at this height and item 1 still arrives at 0.
    float stopped = Y(2);
    items[1]->MoveY(0, true);
    Seconds(1);
    EXPECT_FLOAT_EQ(Y(2), stopped);
    EXPECT_LT(Y(2), -110);
    EXPECT_FLOAT_EQ(Y(1), 0);
}

} // namespace
