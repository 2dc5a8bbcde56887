/*
 * Checks how a rectangle's place and size follow from its anchors, pivot, size delta and anchored
 * position, and that these values stay consistent when the parent, the position or the hierarchy
 * changes. Most tests put a child under a 400 x 200 parent centred on the world origin and compare
 * local rectangles, local positions or world corners with hand-computed numbers. Some tests depend
 * on what is read first, because a layout may still be pending when the first query or setter
 * arrives.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::Near;

class RectTransformTest : public uitest::UiTest {
protected:
    /// A 400 x 200 rectangle centred on the world origin.
    RectTransform& MakeParent(const std::string& name = "Parent") {
        RectTransform& parent = MakeRect(name);
        parent.SetSizeDelta({400, 200});
        return parent;
    }
};

// One row of the layout table: five inputs, then the two results. The rectangle is given relative
// to the child's own pivot, the position relative to the parent's pivot.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Rect rect;        // expected local rectangle
    Vector2 position; // expected local position in the parent
};
// Makes GoogleTest name the case in a failure message.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class RectLayoutTable : public RectTransformTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTable, PlacesTheChildFromAnchorsPivotAndSizeDelta) {
    const LayoutCase& c = GetParam();
    RectTransform& parent = MakeParent();
    RectTransform& child = MakeRect("Child", &parent);
    child.SetAnchorMin(c.anchorMin);
    child.SetAnchorMax(c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchored);

    // Size is the anchor span times the parent's size plus the size delta. For TopBar that is 400
    // - 10 = 390 wide and 0 + 30 = 30 high. The pivot is placed from the anchors: its y is the
    // parent's top edge at 100 plus the anchored -5, which gives 95. With the pivot on its upper
    // edge, the rectangle runs from -30 to 0.
    EXPECT_TRUE(Near(child.GetRect(), c.rect));
    EXPECT_TRUE(Near(child.LocalPosition(), Vector3(c.position)));
    // Reading the anchored position back must give the input, although the position in the parent
    // differs from it in several rows.
    EXPECT_TRUE(Near(child.AnchoredPosition(), c.anchored));
}

// Parent rectangle: (-200, -100) to (200, 100).
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTable,
    ::testing::Values(
        LayoutCase{"PointAtCentre",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {100, 50},
                   {10, 20},
                   {-50, -25, 100, 50},
                   {10, 20}},
        LayoutCase{"PointAtLowerLeft", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {0, 0, 100, 50}, {-190, -80}},
        LayoutCase{"PointAtUpperRight", {1, 1}, {1, 1}, {1, 1}, {40, 40}, {-5, -5}, {-40, -40, 40, 40}, {195, 95}},
        LayoutCase{"StretchedFull", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}, {0, 0}},
        LayoutCase{"StretchedInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-190, -80, 380, 160}, {0, 0}},
        LayoutCase{"TopBar", {0, 1}, {1, 1}, {0.5f, 1}, {-10, 30}, {0, -5}, {-195, -30, 390, 30}, {0, 95}},
        LayoutCase{"StretchedWithLowerLeftPivot",
                   {0.25f, 0},
                   {0.75f, 1},
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {0, 0, 200, 200},
                   {-100, -100}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RectTransformTest, ChildrenFollowTheirParentsSizeChange) {
    RectTransform& parent = MakeParent();
    RectTransform& stretched = MakeRect("Stretched", &parent);
    stretched.SetAnchorMin({0, 0});
    stretched.SetAnchorMax({1, 1});
    stretched.SetSizeDelta({0, 0});
    RectTransform& corner = MakeRect("Corner", &stretched);
    corner.SetAnchorMin({0, 0});
    corner.SetAnchorMax({0, 0});
    corner.SetPivot({0, 0});
    corner.SetAnchoredPosition({10, 20});
    // The corner hangs on the lower-left of the stretched rectangle: (-200 + 10, -100 + 20).
    ASSERT_TRUE(Near(corner.LocalPosition(), {-190, -80, 0}));

    // The change has to travel two levels: the stretched child grows with the parent, and the
    // corner under it moves with the new lower-left at (-300, -150), while its anchored position
    // stays as set.
    parent.SetSizeDelta({600, 300});

    EXPECT_TRUE(Near(stretched.GetRect(), {-300, -150, 600, 300}));
    EXPECT_TRUE(Near(corner.LocalPosition(), {-290, -130, 0}));
    EXPECT_TRUE(Near(corner.AnchoredPosition(), {10, 20}));

    // Moving the parent's pivot to its lower-left shifts its local rectangle to start at (0, 0).
    // The child keeps its size, but its centre now lies at (300, 150).
    parent.SetPivot({0, 0});
    EXPECT_TRUE(Near(stretched.GetRect(), {-300, -150, 600, 300}));
    EXPECT_TRUE(Near(stretched.LocalPosition(), {300, 150, 0}));
}

TEST_F(RectTransformTest, WorldCornersRunBottomLeftTopLeftTopRightBottomRightUnderARotatedScaledParent) {
    RectTransform& parent = MakeParent();
    parent.SetLocalPosition({100, 50, 0});
    parent.SetLocalEulerAngles({0, 0, 90});
    parent.SetLocalScale({2, 2, 1});
    RectTransform& child = MakeRect("Child", &parent);
    child.SetSizeDelta({100, 50});
    child.SetAnchoredPosition({10, 0});

    Vector3 corners[4];
    child.GetWorldCorners(corners);

    // Child-local corner c maps to parent position + rotate90(2 * (c + (10, 0))).
    EXPECT_TRUE(Near(corners[0], {150, -30, 0}));
    EXPECT_TRUE(Near(corners[1], {50, -30, 0}));
    EXPECT_TRUE(Near(corners[2], {50, 170, 0}));
    EXPECT_TRUE(Near(corners[3], {150, 170, 0}));
}

TEST_F(RectTransformTest, SettingTheLocalOrWorldPositionMovesTheAnchoredPosition) {
    RectTransform& parent = MakeParent();
    parent.SetLocalPosition({1000, 0, 0});
    RectTransform& child = MakeRect("Child", &parent);
    child.SetAnchorMin({1, 1});
    child.SetAnchorMax({1, 1});

    child.SetLocalPosition({150, 60, 3});
    // The anchor is the parent's upper-right corner at (200, 100), so the anchored value is (150 -
    // 200, 60 - 100). The z value passes through unchanged.
    EXPECT_TRUE(Near(child.AnchoredPosition3D(), {-50, -40, 3}));

    child.SetPosition({1000, 0, 0});
    // The world point is the parent's own position, local (0, 0), which is (-200, -100) from the
    // anchor.
    EXPECT_TRUE(Near(child.AnchoredPosition3D(), {-200, -100, 0}));
    // And back: the anchored values give the same place.
    child.SetAnchoredPosition({0, 0});
    EXPECT_TRUE(Near(child.Position(), {1200, 100, 0}));
}

TEST_F(RectTransformTest, AnObjectCreatedUnderAParentIsLaidOutAgainstItOnItsFirstQuery) {
    RectTransform& parent = MakeParent();
    parent.SetPivot({0, 0});
    // Default anchors and pivot at the centre: the centre of the parent, which now lies at (200, 100).
    RectTransform& child = MakeRect("Child", &parent);

    Vector3 corners[4];
    // This is the first read of the child, so the pending layout must be resolved here. The
    // default size of 100 x 100 around (200, 100) gives corners at 150 and 250 across, 50 and 150
    // up.
    child.GetWorldCorners(corners);
    EXPECT_TRUE(Near(corners[0], {150, 50, 0}));
    EXPECT_TRUE(Near(corners[2], {250, 150, 0}));
    EXPECT_TRUE(Near(child.LocalPosition(), {200, 100, 0}));
    EXPECT_TRUE(Near(child.AnchoredPosition(), {0, 0}));
}

TEST_F(RectTransformTest, ScalingAChildBeforeItsFirstQueryKeepsItsAnchoredPosition) {
    RectTransform& parent = MakeParent();
    parent.SetPivot({0, 0});
    RectTransform& child = MakeRect("Child", &parent);
    // The scale is set while the child's place is still pending. If the setter took a local
    // position of (0, 0) as final, the anchored position would become (-200, -100) instead of
    // staying at zero.
    child.SetLocalScale({1, 1, 1});
    EXPECT_TRUE(Near(child.AnchoredPosition(), {0, 0}));
    EXPECT_TRUE(Near(child.LocalPosition(), {200, 100, 0}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldRectangleOnlyWhenAsked) {
    RectTransform& a = MakeParent("A");
    RectTransform& b = MakeParent("B");
    b.SetSizeDelta({800, 400});
    b.SetLocalPosition({1000, 0, 0});
    // The return type is spelled out because a plain lambda would drop the reference and return by
    // value.
    auto stretch = [&](const std::string& name) -> RectTransform& {
        RectTransform& rt = MakeRect(name, &a);
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({1, 1});
        rt.SetSizeDelta({0, 0});
        return rt;
    };
    RectTransform& kept = stretch("Kept");
    RectTransform& moved = stretch("Moved");

    // Keeping the world rectangle has to change the size delta, since the anchors still span the
    // new parent: 400 - 800 = -400 and 200 - 400 = -200. The other child keeps its layout values
    // and so fills B, from 1000 - 400 to 1000 + 400 across.
    kept.SetParent(&b, true);
    moved.SetParent(&b, false);

    Vector3 corners[4];
    kept.GetWorldCorners(corners);
    EXPECT_TRUE(Near(corners[0], {-200, -100, 0}));
    EXPECT_TRUE(Near(corners[2], {200, 100, 0}));
    EXPECT_TRUE(Near(kept.SizeDelta(), {-400, -200}));

    moved.GetWorldCorners(corners);
    EXPECT_TRUE(Near(corners[0], {600, -200, 0}));
    EXPECT_TRUE(Near(corners[2], {1400, 200, 0}));
    EXPECT_TRUE(Near(moved.SizeDelta(), {0, 0}));
}

TEST_F(RectTransformTest, OffsetsSetTheEdgesOfAStretchedRectangle) {
    RectTransform& parent = MakeParent();
    RectTransform& child = MakeRect("Child", &parent);
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});

    EXPECT_TRUE(Near(child.OffsetMin(), {10, 20}));
    EXPECT_TRUE(Near(child.OffsetMax(), {-30, -40}));
    Vector3 corners[4];
    child.GetWorldCorners(corners);
    // The offsets are distances from the anchored edges: -200 + 10 and -100 + 20 here, 200 - 30
    // and 100 - 40 for the upper-right corner.
    EXPECT_TRUE(Near(corners[0], {-190, -80, 0}));
    EXPECT_TRUE(Near(corners[2], {170, 60, 0}));

    // The anchors stay stretched over 400, so a width of 100 is reached with a size delta of 100 -
    // 400 = -300.
    child.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_FLOAT_EQ(child.GetRect().width, 100);
    EXPECT_FLOAT_EQ(child.SizeDelta().x, -300);
}

// A plain transform has no rectangle to stretch over. The anchors then add nothing: the size is
// the default size delta of 100 x 100, and the position is the anchored one.
TEST_F(RectTransformTest, UnderAPlainTransformTheAnchoredPositionIsTheLocalPosition) {
    GameObject& plain = GameObject::Create("Plain");
    RectTransform& child = MakeRect("Child", &plain.GetTransform());
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    child.SetAnchoredPosition({7, 8});
    EXPECT_TRUE(Near(child.LocalPosition(), {7, 8, 0}));
    EXPECT_TRUE(Near(child.GetRect(), {-50, -50, 100, 100}));
}

} // namespace
