/*
 * Scrolls a 1200-unit list inside a 400-unit viewport and checks the content's position during
 * drags, after release and when set directly. The fixture builds canvas, viewport, content and a
 * button that fills the content; tests then drag with the pointer script and read the content's
 * anchored y, which is 0 at the top of the list and 800 at its end. The fixture is a template over
 * the scroll view type, so the same tree also serves a subclass that counts its calls.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::Near;

/// Records the overridable steps and keeps the base behaviour.
class RecordingScrollView : public ScrollView {
public:
    // Counts the step, then runs the base version, which keeps the coasting alive for the subclass
    // test.
    void ScrollLateUpdate() override {
        ++lateSteps;
        ScrollView::ScrollLateUpdate();
    }
    void OnEndDrag(const PointerEventData& data) override {
        ++ends;
        ScrollView::OnEndDrag(data);
    }
    int lateSteps = 0;
    int ends = 0;
};

/// A 400 x 400 viewport at the screen's lower-left corner over a 400 x 1200 list, scrolling vertically.
template <class TScroll = ScrollView> class ScrollFixture : public uitest::UiTest {
protected:
    // Called from the test body and not from a set-up step, so a test can change the screen size
    // first. It must run before the other helpers, whose pointers are null until then.
    void Build() {
        Canvas& canvas = MakeCanvas("Canvas");
        SpriteImage& viewport = MakeImageAt("Viewport", T(canvas), {0, 0, 400, 400});
        viewport.GetGameObject().AddComponent<RectMask>();
        content = &MakeRect("Content", &T(viewport));
        // Anchors and pivot meet at the viewport's upper-left corner. The anchored y therefore
        // starts at 0 and grows as the list moves up, to at most 1200 - 400 = 800 within its
        // edges.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({400, 1200});
        RectTransform& item = MakeRect("Item", content);
        // The item fills the whole content, so a press in the viewport lands on the button while
        // the drag bubbles up to the scroll view on the viewport.
        item.SetAnchorMin({0, 0});
        item.SetAnchorMax({1, 1});
        item.SetSizeDelta({0, 0});
        item.GetGameObject().AddComponent<SpriteImage>();
        button = &item.GetGameObject().AddComponent<Button>();
        button->OnClick().AddListener([this] { ++clicks; });
        scroll = &viewport.GetGameObject().template AddComponent<TScroll>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
    }
    float Y() const { return content->AnchoredPosition().y; }
    /// Press, pass the drag threshold, then move by `dy` pixels.
    void Drag(float dy) {
        Press({200, 200});
        // 15 px passes the default threshold and starts the drag without moving the content; the
        // following `dy` counts in full. The pointer stays down, so the caller has to release it
        // at y = 215 + dy.
        MoveTo({200, 215});
        MoveTo({200, 215 + dy});
    }

    RectTransform* content = nullptr;
    TScroll* scroll = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

using ScrollViewTest = ScrollFixture<>;

TEST_F(ScrollViewTest, TheNormalisedPositionRunsFromTheBottomToTheTopOfTheContent) {
    Build();
    EXPECT_TRUE(Near(scroll->NormalizedPosition(), {0, 1}));
    std::vector<Vector2> raised;
    scroll->OnValueChanged().AddListener([&](Vector2 v) { raised.push_back(v); });

    scroll->SetVerticalNormalizedPosition(0);
    // The height runs opposite to the anchored y: y = (1 - n) * 800, so 0 gives 800 and 0.25 gives
    // 600.
    EXPECT_FLOAT_EQ(Y(), 800);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(Y(), 600);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.25f);
    scroll->SetNormalizedPosition({0, 1});
    EXPECT_FLOAT_EQ(Y(), 0);
    // The listener was added after the first read, and each of the three setter calls raised the
    // event once.
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_TRUE(Near(raised[1], {0, 0.25f}));
}

TEST_F(ScrollViewTest, DraggingMovesTheContentWithThePointerAndTheButtonUnderItDoesNotClick) {
    Build();
    Drag(100);
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_FLOAT_EQ(Y(), 100);
    Release({200, 315});
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_EQ(clicks, 0);

    // A tap without travel still reaches the button.
    scroll->StopMovement();
    Tap({200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, AfterTheReleaseTheContentCoastsAndSlowsDown) {
    Build();
    Drag(100);
    Release({200, 315});
    float atRelease = Y();
    float speed = scroll->Velocity().y;
    // The release frame already coasts a little, so the content is past the 100 units it was
    // dragged.
    EXPECT_GT(atRelease, 100);
    EXPECT_GT(speed, 0);

    Frames();
    EXPECT_GT(Y(), atRelease);
    EXPECT_LT(scroll->Velocity().y, speed);

    Frames(300);
    // The speed has to reach zero rather than shrink forever; the next frame then leaves the
    // content where it is.
    EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
    float rest = Y();
    Frames();
    EXPECT_FLOAT_EQ(Y(), rest);
    EXPECT_GT(rest, 300);
    // Stopping short of 800 shows that the slowing down ended the movement, not the end of the
    // list.
    EXPECT_LT(rest, 800);
}

TEST_F(ScrollViewTest, OnAScaledCanvasTheContentMovesInCanvasUnits) {
    // Twice the fixture's screen in both directions, so one canvas unit covers two pixels and a
    // drag of 100 px moves the content by 50.
    Screen::Current().SetSize(2160, 3840);
    Build();
    scroll->GetGameObject().GetComponentInParent<Canvas>()->GetGameObject().AddComponent<CanvasScaler>();
    // The viewport is now 800 x 800 pixels at the lower-left corner.
    Drag(100);
    EXPECT_FLOAT_EQ(Y(), 50);
}

// One row per movement type: the expected y with the pointer still down, and again 60 frames after
// the release.
struct MovementCase {
    const char* name;
    ScrollView::MovementType type;
    float whilePulled;
    float afterASecond;
};
void PrintTo(const MovementCase& c, std::ostream* os) {
    *os << c.name;
}

class ScrollMovementTable : public ScrollFixture<>, public ::testing::WithParamInterface<MovementCase> {};

TEST_P(ScrollMovementTable, PullingPastTheTopEdgeFollowsTheMovementType) {
    Build();
    // With inertia off, movement after the release can come only from the edge handling, so the
    // spring back is not mixed with coasting.
    scroll->SetInertia(false);
    scroll->SetMovementType(GetParam().type);
    // Pulls the content 100 px down from the top, where it has no room to move. Clamped holds it
    // at 0, unrestricted follows fully, and elastic follows by about half and later springs back.
    Drag(-100);
    EXPECT_NEAR(Y(), GetParam().whilePulled, 0.05f);
    Release({200, 115});
    Frames(60);
    // The tolerance is wider here because the spring approaches the edge gradually.
    EXPECT_NEAR(Y(), GetParam().afterASecond, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Types, ScrollMovementTable,
                         ::testing::Values(
                             // Elastic: 100 px of pull past the edge of a 400 px view give 48.35 units.
                             MovementCase{"Elastic", ScrollView::MovementType::Elastic, -48.35f, 0},
                             MovementCase{"Clamped", ScrollView::MovementType::Clamped, 0, 0},
                             MovementCase{"Unrestricted", ScrollView::MovementType::Unrestricted, -100, -100}),
                         [](const auto& info) { return std::string(info.param.name); });

using ScrollSubclassTest = ScrollFixture<RecordingScrollView>;

TEST_F(ScrollSubclassTest, ASubclassReplacesTheLateStepAndTheEndOfDragAndKeepsTheBase) {
    Build();
    Drag(100);
    Release({200, 315});
    // The count is taken after the release, so the three frames below must add exactly one late
    // step apiece.
    int steps = scroll->lateSteps;
    float afterRelease = Y();
    Frames(3);
    EXPECT_EQ(scroll->ends, 1);
    EXPECT_EQ(scroll->lateSteps, steps + 3);
    EXPECT_FALSE(scroll->IsDragging());
    // The content still coasts, which shows that the override hands the step on to the base class.
    EXPECT_GT(Y(), afterRelease);
}

} // namespace
