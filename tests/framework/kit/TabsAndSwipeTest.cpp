/*
 * Checks the tab controller and the page swiper by the exact order of the hooks they call.
 * Recording subclasses append strings such as "T1:Shown+" or "P0:Show" to a CallLog owned by the
 * fixture, and the tests compare the whole list, so an extra, missing or reordered call fails.
 * SetUp builds the tabs but leaves Initialize to the test, while Build also initialises the
 * swiper. The snapping tests step frames of 1/60 s and compare the scroll position with the
 * expected curve.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/PointerEventData.h"
#include "framework/ui/buttons/RippleButton.h"
#include "framework/ui/swipe/BasePage.h"
#include "framework/ui/swipe/BasePageLabel.h"
#include "framework/ui/swipe/BaseSwiper.h"
#include "framework/ui/tabs/BaseTab.h"
#include "framework/ui/tabs/BaseTabButton.h"
#include "framework/ui/tabs/BaseTabController.h"
#include "tests/framework/kit/KitFixture.h"

namespace {

using namespace Sorvane::UI;
using engine::Vector2;
using kittest::CallLog;
using uitest::Near;

// --- Tabs -----------------------------------------------------------------------------------------

class RecordingTab : public Tabs::BaseTab {
public:
    // Must be set before Initialize, since the hooks write through it without a null check.
    CallLog* calls = nullptr;
    void OnInstantiate() override { Record("Instantiate"); }
    void OnBeginShow() override { Record("BeginShow"); }
    void OnShown() override { Record("Shown"); }
    void OnResume() override { Record("Resume"); }
    void OnBeginDismiss() override { Record("BeginDismiss"); }
    void OnDismissed() override { Record("Dismissed"); }

private:
    // The active state tells whether a hook ran before or after the object was switched.
    void Record(const char* what) {
        // For example, "T0:Dismissed-" means that tab 0 was already inactive when the hook ran.
        calls->push_back("T" + std::to_string(Index()) + ":" + what + (GetGameObject().ActiveSelf() ? "+" : "-"));
    }
};

class RecordingTabButton : public Tabs::BaseTabButton {
public:
    CallLog* calls = nullptr;
    void OnSelected() override { calls->push_back("B" + std::to_string(Index()) + ":Selected"); }
    void OnDeselected() override { calls->push_back("B" + std::to_string(Index()) + ":Deselected"); }
};

class TabsTest : public kittest::KitTest {
protected:
    void SetUp() override {
        controller = &MakeRect("Tabs", &T(Canvas())).GetGameObject().AddComponent<Tabs::BaseTabController>();
        for (int i = 0; i < 3; ++i) {
            auto& button = MakeRect("Button", &T(*controller)).GetGameObject().AddComponent<RecordingTabButton>();
            button.calls = &calls;
            buttons.push_back(&button);
        }
        for (int i = 0; i < 3; ++i) {
            auto& tab = MakeRect("Tab", &T(*controller)).GetGameObject().AddComponent<RecordingTab>();
            tab.calls = &calls;
            tabs.push_back(&tab);
        }
    }
    bool Active(int i) const { return tabs[static_cast<size_t>(i)]->GetGameObject().ActiveSelf(); }

    CallLog calls;
    Tabs::BaseTabController* controller = nullptr;
    std::vector<RecordingTabButton*> buttons;
    std::vector<RecordingTab*> tabs;
};

TEST_F(TabsTest, InitializeNumbersEverythingThenDismissesEveryTabAndDeselectsEveryButton) {
    controller->Initialize();
    EXPECT_EQ(buttons[2]->Index(), 2);
    // Tabs are instantiated first, then the buttons are deselected, and only then does each tab go
    // through its full dismissal before the next one starts.
    EXPECT_EQ(calls, (CallLog{"T0:Instantiate+", "T1:Instantiate+", "T2:Instantiate+", "B0:Deselected", "B1:Deselected",
                              "B2:Deselected", "T0:BeginDismiss+", "T0:Dismissed-", "T1:BeginDismiss+", "T1:Dismissed-",
                              "T2:BeginDismiss+", "T2:Dismissed-"}));
}

TEST_F(TabsTest, ShowSelectsAndShowsOneTabAndClicksSwitchUntilDismiss) {
    controller->Initialize();
    calls.clear();
    controller->Show(1);
    EXPECT_EQ(calls, (CallLog{"B0:Deselected", "B1:Selected", "B2:Deselected", "T1:BeginShow-", "T1:Shown+"}));
    EXPECT_EQ(controller->CurrentTab(), tabs[1]);

    calls.clear();
    buttons[1]->OnClicked();
    // A click on the tab already shown repeats the button notifications but calls no tab hook, so
    // button hooks have to tolerate repeats.
    EXPECT_EQ(calls, (CallLog{"B0:Deselected", "B1:Selected", "B2:Deselected"}));

    calls.clear();
    buttons[2]->OnClicked();
    // The old tab is fully dismissed before the new one begins to show, so the two are not active
    // together.
    EXPECT_EQ(calls, (CallLog{"B0:Deselected", "B1:Deselected", "B2:Selected", "T1:BeginDismiss+", "T1:Dismissed-",
                              "T2:BeginShow-", "T2:Shown+"}));
    EXPECT_FALSE(Active(1));
    EXPECT_TRUE(Active(2));

    controller->Dismiss();
    EXPECT_FALSE(Active(2));
    // Dismiss hides the tab but keeps it as the current one, so a non-null CurrentTab does not
    // mean that a tab is visible. The click that follows must not even notify the buttons.
    EXPECT_EQ(controller->CurrentTab(), tabs[2]);
    calls.clear();
    buttons[0]->OnClicked();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Active(0));
}

TEST_F(TabsTest, ResumeReachesEveryTabInOrder) {
    controller->Initialize();
    calls.clear();
    controller->Resume();
    // Initialize has left the tabs inactive, hence the minus signs: Resume is passed to hidden
    // tabs too.
    EXPECT_EQ(calls, (CallLog{"T0:Resume-", "T1:Resume-", "T2:Resume-"}));
}

// --- Swipe pages ----------------------------------------------------------------------------------

class RecordingPage : public SwipeUI::BasePage {
public:
    CallLog* calls = nullptr;
    std::string tag;
    void OnBeginShow() override { calls->push_back(tag + ":Show"); }
    void OnBeginDismiss() override { calls->push_back(tag + ":Dismiss"); }
};

class RecordingLabel : public SwipeUI::BasePageLabel {
public:
    CallLog* calls = nullptr;
    std::string tag;
    void OnBeginShow() override { calls->push_back(tag + ":Show"); }
    void OnBeginDismiss() override { calls->push_back(tag + ":Dismiss"); }
};

/// A 400 x 400 viewport at the screen's lower-left corner over `pages` pages of 400 x 400 side by side.
class SwiperTest : public kittest::KitTest {
protected:
    void Build(int pageCount) {
        engine::SpriteImage& viewport = MakeImageAt("Viewport", T(Canvas()), {0, 0, 400, 400});
        content = &MakeRect("Content", &T(viewport));
        // Anchored to the left edge and stretched over the viewport's height, so the x size is the
        // real width: 5 pages give 2000, of which 1600 can scroll past the 400 wide viewport.
        content->SetAnchorMin({0, 0});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 0.5f});
        content->SetSizeDelta({400.0f * static_cast<float>(pageCount), 0});
        content->SetAnchoredPosition({0, 0});
        for (int i = 0; i < pageCount; ++i) {
            auto& page = MakeRectAt("Page", *content, {400.0f * static_cast<float>(i), 0, 400, 400})
                             .GetGameObject()
                             .AddComponent<RecordingPage>();
            page.calls = &calls;
            page.tag = "P" + std::to_string(i);
            auto& label = MakeRect("Label", &T(viewport)).GetGameObject().AddComponent<RecordingLabel>();
            label.calls = &calls;
            label.tag = "L" + std::to_string(i);
        }
        // Set up last, because Initialize already notifies pages and labels, which need their log
        // and tag by then.
        swiper = &viewport.GetGameObject().AddComponent<SwipeUI::BaseSwiper>();
        swiper->SetContent(content);
        swiper->SetVertical(false);
        swiper->Initialize();
    }
    float X() const { return swiper->HorizontalNormalizedPosition(); }
    /// The finger leaves the content at normalised x.
    void ReleaseAt(float x) {
        // No begin-drag or drag event is sent: the position is set directly, so the outcome
        // depends on it alone.
        swiper->SetHorizontalNormalizedPosition(x);
        swiper->OnEndDrag(engine::PointerEventData{});
    }

    CallLog calls;
    engine::RectTransform* content = nullptr;
    SwipeUI::BaseSwiper* swiper = nullptr;
};

TEST_F(SwiperTest, InitializePlacesThePagesAndMakesTheFirstCurrentLabelBeforePage) {
    Build(3);
    // Page positions run from 0 to 1 in steps of 1 / (pages - 1): three pages lie at 0, 0.5 and 1.
    EXPECT_FLOAT_EQ(swiper->step, 0.5f);
    EXPECT_TRUE(Near(swiper->pages[2]->Position(), {1, 0}, 1e-6f));
    EXPECT_EQ(swiper->CurrentIndex(), 0);
    EXPECT_EQ(calls, (CallLog{"L0:Show", "P0:Show", "L1:Dismiss", "P1:Dismiss", "L2:Dismiss", "P2:Dismiss"}));
    EXPECT_NE(swiper->labels[0]->GetComponent<Buttons::RippleButton>(), nullptr);

    calls.clear();
    // Setting the index it already has notifies nobody. A real change notifies every page, so page
    // 1 is dismissed a second time although it was not showing.
    swiper->SetCurrentIndex(0);
    EXPECT_TRUE(calls.empty());
    swiper->SetCurrentIndex(2);
    EXPECT_EQ(calls, (CallLog{"L0:Dismiss", "P0:Dismiss", "L1:Dismiss", "P1:Dismiss", "L2:Show", "P2:Show"}));
    EXPECT_EQ(swiper->CurrentPage(), swiper->pages[2].Get());
}

struct ReleaseCase {
    float releasedAt;
    int page;
    float snapsTo;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReleaseCase.
void PrintTo(const ReleaseCase& c, std::ostream* os) {
    *os << "released at " << c.releasedAt;
}

class SwiperReleaseTest : public SwiperTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(SwiperReleaseTest, AReleaseMakesTheNearestPageCurrentAndSnapsToItExponentially) {
    const ReleaseCase& c = GetParam();
    Build(5);
    EXPECT_FLOAT_EQ(swiper->step, 0.25f);
    ReleaseAt(c.releasedAt);
    EXPECT_EQ(swiper->CurrentIndex(), c.page);
    EXPECT_TRUE(Near(swiper->targetNormalizedPosition, {c.snapsTo, 0}, 1e-6f));

    // Each frame covers 10 x 1/60 of what is left.
    Frames(1);
    // From 0.6 towards 0.5 the first frame leaves 0.5 + 0.1 x 5/6, about 0.5833. After 121 frames
    // the remainder is far below the tolerance.
    EXPECT_NEAR(X(), c.snapsTo + (c.releasedAt - c.snapsTo) * (5.0f / 6.0f), 1e-4f);
    Frames(120);
    EXPECT_NEAR(X(), c.snapsTo, 1e-4f);
    EXPECT_EQ(swiper->CurrentIndex(), c.page);
}

// 0.375 and 0.125 lie exactly between two pages: divided by the step of 0.25 they give 1.5 and
// 0.5, and the expected pages 2 and 0 show that ties go to the even index.
INSTANTIATE_TEST_SUITE_P(Positions, SwiperReleaseTest,
                         ::testing::Values(ReleaseCase{0.6f, 2, 0.5f}, ReleaseCase{0.375f, 2, 0.5f},
                                           ReleaseCase{0.125f, 0, 0.0f}, ReleaseCase{0.9f, 4, 1.0f}));

TEST_F(SwiperTest, SnappingStepsOnGameTime) {
    Build(5);
    ReleaseAt(0.6f);
    Eng().SetTimeScale(0);
    Frames(10);
    EXPECT_NEAR(X(), 0.6f, 1e-5f);
}

TEST_F(SwiperTest, DraggingFollowsTheFingerAndPicksThePageWithoutSnappingUntilTheRelease) {
    Build(5);
    Press({390, 200});
    // The content follows from x 380, not from the press at 390: 960 of the 1600 scrollable units
    // make 0.6, whereas 970 would give 0.606 and miss the tolerance.
    MoveTo({380, 200});
    MoveTo({380 - 960, 200}); // content 960 left: normalised 0.6
    EXPECT_TRUE(swiper->IsDragging());
    EXPECT_NEAR(X(), 0.6f, 1e-3f);
    EXPECT_EQ(swiper->CurrentIndex(), 2);
    // The finger is still down: had snapping run, ten frames would have brought 0.6 to about
    // 0.516.
    Frames(10);
    EXPECT_NEAR(X(), 0.6f, 1e-3f);

    Release({380 - 960, 200});
    Frames(120);
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    EXPECT_EQ(swiper->CurrentIndex(), 2);
}

TEST_F(SwiperTest, ASinglePageNeverSnapsAndStaysCurrent) {
    Build(1);
    // A single page is as wide as the viewport and leaves nothing to scroll; widening the content
    // to 800 gives a range in which 0.7 can be set.
    content->SetSizeDelta({800, 0});
    EXPECT_FLOAT_EQ(swiper->step, 0);
    ReleaseAt(0.7f);
    Frames(30);
    EXPECT_EQ(swiper->CurrentIndex(), 0);
    EXPECT_EQ(swiper->CalculateCurrentIndex(), 0);
    EXPECT_NEAR(X(), 0.7f, 1e-4f);
}

} // namespace
