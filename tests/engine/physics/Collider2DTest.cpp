/*
 * Checks whether box and polygon colliders contain a world-space point when their shape is given
 * in local units. Each test places a game object, adds a collider, sets its shape and asks
 * OverlapPoint. The shape's offset is applied first, then the object's scale, rotation and
 * position, then any parent's transform. Polygons may hold several paths, which together decide
 * what is inside. An object that is inactive, or a collider that is disabled, contains nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/support/Fixture.h"

using namespace engine;

namespace {

// Position, rotation and scale are local to the parent, size and offset are in the box's own units
// before any transform, and the point is in world space.
struct BoxCase {
    const char* name;
    Vector3 parentScale;
    Vector3 position;
    float rotationZ;
    Vector3 scale;
    Vector2 size;
    Vector2 offset;
    Vector2 point;
    bool inside;
};
void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class BoxUnderTransform : public testsupport::EngineTest, public ::testing::WithParamInterface<BoxCase> {};

// The parent stays at the origin and contributes scale only, so the world shape is the box after
// offset, own scale, rotation, position and finally the parent's scale.
TEST_P(BoxUnderTransform, ContainsThePointExactlyWhenItsLocalShapeDoes) {
    const BoxCase& c = GetParam();
    GameObject& parent = GameObject::Create("parent");
    parent.GetTransform().SetLocalScale(c.parentScale);
    GameObject& go = GameObject::Create("box", parent.GetTransform());
    go.GetTransform().SetLocalPosition(c.position);
    go.GetTransform().SetLocalEulerAngles({0, 0, c.rotationZ});
    go.GetTransform().SetLocalScale(c.scale);
    auto& box = go.AddComponent<BoxCollider2D>();
    box.SetSize(c.size);
    box.SetOffset(c.offset);
    EXPECT_EQ(box.OverlapPoint(c.point), c.inside);
}

// A quarter turn carries the offset (1, 0) to (0, 1), the point tested in
// OffsetIsRotatedWithTheObject. In the diamond cases the half diagonal of 0.707 is doubled to
// 1.414: (1.3, 0) is inside, while (0.8, 0.8) is outside because 0.8 + 0.8 exceeds 1.414. A scale
// of zero flattens the box, and even its own centre then misses.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxUnderTransform,
    ::testing::Values(
        BoxCase{"PlainInside", {1, 1, 1}, {}, 0, {1, 1, 1}, {2, 1}, {}, {0.9f, 0.4f}, true},
        BoxCase{"PlainBeyondWidth", {1, 1, 1}, {}, 0, {1, 1, 1}, {2, 1}, {}, {1.1f, 0}, false},
        BoxCase{"PlainBeyondHeight", {1, 1, 1}, {}, 0, {1, 1, 1}, {2, 1}, {}, {0, 0.6f}, false},
        BoxCase{"RotatedQuarterTurnIsTall", {1, 1, 1}, {}, 90, {1, 1, 1}, {2, 1}, {}, {0, 0.9f}, true},
        BoxCase{"RotatedQuarterTurnIsNarrow", {1, 1, 1}, {}, 90, {1, 1, 1}, {2, 1}, {}, {0.9f, 0}, false},
        BoxCase{"ScaledWide", {1, 1, 1}, {}, 0, {3, 1, 1}, {1, 1}, {}, {1.4f, 0}, true},
        BoxCase{"ScaledWideEdge", {1, 1, 1}, {}, 0, {3, 1, 1}, {1, 1}, {}, {1.6f, 0}, false},
        BoxCase{"OffsetMovesTheBox", {1, 1, 1}, {5, 5, 0}, 0, {1, 1, 1}, {1, 1}, {1, 0}, {6.4f, 5}, true},
        BoxCase{"OffsetLeavesTheCentre", {1, 1, 1}, {5, 5, 0}, 0, {1, 1, 1}, {1, 1}, {1, 0}, {5, 5}, false},
        BoxCase{"OffsetIsRotatedWithTheObject", {1, 1, 1}, {}, 90, {1, 1, 1}, {1, 1}, {1, 0}, {0, 1}, true},
        BoxCase{"ParentScaleAndRotationMakeADiamond", {2, 2, 1}, {}, 45, {1, 1, 1}, {1, 1}, {}, {1.3f, 0}, true},
        BoxCase{"DiamondCornerGap", {2, 2, 1}, {}, 45, {1, 1, 1}, {1, 1}, {}, {0.8f, 0.8f}, false},
        BoxCase{"MirroredByNegativeScale", {1, 1, 1}, {}, 0, {-1, 1, 1}, {1, 1}, {1, 0}, {-1, 0}, true},
        BoxCase{"MirroredLeavesTheOriginalSide", {1, 1, 1}, {}, 0, {-1, 1, 1}, {1, 1}, {1, 0}, {1, 0}, false},
        BoxCase{"DepthDoesNotMatter", {1, 1, 1}, {0, 0, 7}, 30, {1, 1, 1}, {1, 1}, {}, {0.3f, 0.3f}, true},
        BoxCase{"ZeroScaleHitsNothing", {1, 1, 1}, {}, 0, {0, 1, 1}, {1, 1}, {}, {0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

class PolygonColliderTest : public testsupport::EngineTest {
protected:
    // Lists the corners counter-clockwise from the lower left, so element 0 is centre - half on
    // both axes; the path access test relies on that.
    static std::vector<Vector2> Square(float half, Vector2 centre = {}) {
        return {centre + Vector2{-half, -half}, centre + Vector2{half, -half}, centre + Vector2{half, half},
                centre + Vector2{-half, half}};
    }
};

TEST_F(PolygonColliderTest, PathsCombineByTheEvenOddRule) {
    auto& poly = GameObject::Create("p").AddComponent<PolygonCollider2D>();
    // The count has to be set first, because SetPath throws for an index that is not below it.
    poly.SetPathCount(3);
    poly.SetPath(0, Square(2));
    poly.SetPath(1, Square(1));            // inside the first: a hole
    poly.SetPath(2, Square(0.5f, {5, 0})); // apart: a second island
    // A point is inside when an odd number of paths enclose it. The origin lies in paths 0 and 1,
    // which makes two, so it is out; (1.5, 0) lies in path 0 alone, so it is in.
    EXPECT_FALSE(poly.OverlapPoint({0, 0})) << "inside the hole";
    EXPECT_TRUE(poly.OverlapPoint({1.5f, 0})) << "on the ring";
    EXPECT_TRUE(poly.OverlapPoint({0, -1.5f})) << "on the ring";
    EXPECT_TRUE(poly.OverlapPoint({5, 0.2f})) << "on the island";
    EXPECT_FALSE(poly.OverlapPoint({3, 0})) << "between ring and island";
    EXPECT_FALSE(poly.OverlapPoint({0, 2.5f})) << "outside";
}

TEST_F(PolygonColliderTest, ConcaveOutlineFollowsTheWorldTransformAndOffset) {
    GameObject& go = GameObject::Create("p");
    go.GetTransform().SetPosition({10, 0, 0});
    go.GetTransform().SetLocalEulerAngles({0, 0, 90});
    go.GetTransform().SetLocalScale({2, 2, 1});
    auto& poly = go.AddComponent<PolygonCollider2D>();
    // An L: the square (0..2, 0..2) without its top-right quarter.
    poly.SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // Added before the transform, so it is scaled and turned too: (1, 0) becomes (2, 0), then (0,
    // 2), and the L's corner lands at (10, 2) in the world.
    poly.SetOffset({1, 0});
    // Local (1.5, 0.5) + offset -> (2.5, 0.5); scaled (5, 1); turned a quarter -> (-1, 5); moved -> (9, 5).
    EXPECT_TRUE(poly.OverlapPoint({9, 5}));
    // Local (1.5, 1.5) is the missing quarter: (2.5, 1.5) -> (5, 3) -> (-3, 5) -> (7, 5).
    EXPECT_FALSE(poly.OverlapPoint({7, 5}));
    EXPECT_FALSE(poly.OverlapPoint({11, 1})) << "where the shape would be without rotation";
}

TEST_F(PolygonColliderTest, PathAccessKeepsOtherPathsAndRejectsBadIndices) {
    auto& poly = GameObject::Create("p").AddComponent<PolygonCollider2D>();
    // A new polygon has no paths, and reading its points or testing a point gives an empty answer
    // instead of throwing.
    EXPECT_EQ(poly.PathCount(), 0);
    EXPECT_TRUE(poly.Points().empty());
    EXPECT_FALSE(poly.OverlapPoint({0, 0}));
    // With no paths yet, SetPoints creates path 0 and the count becomes 1.
    poly.SetPoints(Square(1));
    EXPECT_EQ(poly.PathCount(), 1);
    poly.SetPathCount(2);
    poly.SetPath(1, Square(3));
    // With paths present, SetPoints replaces path 0 only: path 1 keeps its four corners and the
    // total is 4 + 4 = 8.
    poly.SetPoints(Square(0.5f));
    EXPECT_EQ(poly.PathCount(), 2);
    EXPECT_EQ(poly.GetPath(1).size(), 4u);
    // The parentheses round Vector2 keep the preprocessor from splitting the braces at the comma
    // into separate macro arguments.
    EXPECT_EQ(poly.GetPath(0)[0], (Vector2{-0.5f, -0.5f}));
    EXPECT_EQ(poly.TotalPointCount(), 8);
    // Valid indices run from 0 to the count less one, so with two paths 2 is the first to be
    // refused.
    EXPECT_THROW(poly.SetPath(2, Square(1)), ArgumentOutOfRangeException);
    EXPECT_THROW(poly.GetPath(-1), ArgumentOutOfRangeException);
    EXPECT_THROW(poly.SetPathCount(-1), ArgumentOutOfRangeException);
    // Shrinking drops paths from the end; path 0 keeps its points.
    poly.SetPathCount(1);
    EXPECT_EQ(poly.PathCount(), 1);
    EXPECT_EQ(poly.Points()[0], (Vector2{-0.5f, -0.5f}));
}

TEST_F(PolygonColliderTest, DisabledColliderOrInactiveObjectContainsNothing) {
    GameObject& go = GameObject::Create("b");
    auto& box = go.AddComponent<BoxCollider2D>();
    // Proves the point is inside to begin with, so the misses below come from the switched-off
    // state and not from the shape.
    ASSERT_TRUE(box.OverlapPoint({0, 0}));
    box.SetEnabled(false);
    EXPECT_FALSE(box.OverlapPoint({0, 0}));
    // Enabled again first, so that the last check depends on the object's active state alone.
    box.SetEnabled(true);
    go.SetActive(false);
    EXPECT_FALSE(box.OverlapPoint({0, 0}));
}

} // namespace
