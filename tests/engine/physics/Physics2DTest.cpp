/*
 * Places colliders in a scene and checks which of them Physics2D queries return, and in what
 * order. A ray with zero direction acts as a point query and lists hits from topmost to lowest:
 * sorting layer first, then sorting order, then the later place in the hierarchy. A ray with a
 * direction lists hits by distance, with entry point and normal. Both kinds leave out colliders
 * that are masked out, disabled, inactive or destroyed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/ISortingOrderSource.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/support/Fixture.h"

using namespace engine;

namespace {

using NameList = std::vector<std::string>;

/// Stands in for the sprite renderer that will carry the draw order.
class FakeRenderer : public Component, public ISortingOrderSource {
public:
    int32_t order = 0;
    // Compared before order: a higher rank wins whatever the two orders are.
    int32_t layerRank = 0;
    int32_t SortingOrder() const override { return order; }
    int32_t SortingLayerRank() const override { return layerRank; }
};

class Physics2DTest : public testsupport::EngineTest {
protected:
    // The base fixture is constructed first, so there is already an engine whose layer table can
    // take the name. Box uses layer 8 unless told otherwise.
    Physics2DTest() { Layers::Current().SetLayerName(8, "Princess"); }

    /// A unit box at `x` (so boxes within 1 of each other overlap at their midpoint).
    BoxCollider2D& Box(const char* name, float x = 0, Transform* parent = nullptr, int layer = 8) {
        GameObject& go = parent ? GameObject::Create(name, *parent) : GameObject::Create(name);
        go.SetLayer(layer);
        go.GetTransform().SetPosition({x, 0, 0});
        return go.AddComponent<BoxCollider2D>();
    }
    static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (auto& h : hits) {
            out.push_back(h.GetGameObject() ? h.GetGameObject()->Name() : "<none>");
        }
        return out;
    }
    std::vector<std::string> PointQuery(Vector2 p, int32_t mask = Layers::kAllLayers) {
        // With a zero direction the distance of 10 has no effect: a box 3 units away is not found
        // from the origin.
        return Names(Physics2D::Current().RaycastAll(p, Vector2::zero(), 10, mask));
    }
};

TEST_F(Physics2DTest, PointQueryListsOnlyCollidersOnLayersOfTheMask) {
    Box("princess");
    Box("ui", 0, nullptr, 5);
    Box("default", 0, nullptr, 0);
    Box("elsewhere", 3);
    const int32_t princess = Layers::Current().GetMask("Princess");
    EXPECT_EQ(PointQuery({0, 0}, princess), (NameList{"princess"}));
    // "ui" comes first because it was created after "princess" and so is the later root object.
    EXPECT_EQ(PointQuery({0, 0}, Layers::Current().GetMask("Princess", "UI")), (NameList{"ui", "princess"}));
    EXPECT_EQ(PointQuery({0, 0}, 0), NameList{});
    EXPECT_EQ(PointQuery({0, 0}), (NameList{"default", "ui", "princess"}));
    EXPECT_EQ(PointQuery({9, 9}), NameList{});
}

TEST_F(Physics2DTest, HitsComeInReverseHierarchyOrderWithoutDrawOrder) {
    auto& a = Box("A");
    Box("A1", 0, &a.GetTransform());
    Box("A2", 0, &a.GetTransform());
    // Child 0 is A1. A1a is created after A2 but stands before it in the hierarchy, which tells
    // hierarchy order apart from creation order.
    Box("A1a", 0, &a.GetTransform().GetChild(0));
    Box("B");
    // Depth-first pre-order is A, A1, A1a, A2, B: the later one is drawn on top.
    EXPECT_EQ(PointQuery({0.2f, 0}), (NameList{"B", "A2", "A1a", "A1", "A"}));

    // Child 1 is A2. Moving it must change the very next query, so an order remembered from when
    // the colliders were added would fail here.
    a.GetTransform().GetChild(1).SetAsFirstSibling(); // now A, A2, A1, A1a, B
    EXPECT_EQ(PointQuery({0.2f, 0}), (NameList{"B", "A1a", "A1", "A2", "A"}));
}

TEST_F(Physics2DTest, DrawOrderComesBeforeHierarchyAndSortingLayerBeforeOrder) {
    auto& low = Box("low");
    auto& high = Box("high");
    auto& mid = Box("mid");
    Box("plain");
    low.GetGameObject().AddComponent<FakeRenderer>().order = -1;
    high.GetGameObject().AddComponent<FakeRenderer>().order = 10;
    mid.GetGameObject().AddComponent<FakeRenderer>().order = 3;
    // "plain" has no order source and falls between 3 and -1, as an order of 0 would.
    EXPECT_EQ(PointQuery({0, 0}), (NameList{"high", "mid", "plain", "low"}));

    auto& front = low.GetGameObject().AddComponent<FakeRenderer>(); // the first source on an object counts
    front.layerRank = 9;
    EXPECT_EQ(PointQuery({0, 0}), (NameList{"high", "mid", "plain", "low"}));
    // GetComponent returns the first renderer, the one that counts. Rank 1 now lifts "low" above
    // "high", although its order is -1 against 10.
    low.GetGameObject().GetComponent<FakeRenderer>()->layerRank = 1;
    EXPECT_EQ(PointQuery({0, 0}), (NameList{"low", "high", "mid", "plain"}));
    // IsAbove follows the same ranking as the hit list, and holds in one direction only.
    EXPECT_TRUE(Physics2D::Current().IsAbove(low, high));
    EXPECT_FALSE(Physics2D::Current().IsAbove(high, low));
}

TEST_F(Physics2DTest, TwoCollidersOnOneObjectListTheLaterFirst) {
    auto& first = Box("both");
    auto& second = first.GetGameObject().AddComponent<PolygonCollider2D>();
    // The triangle also covers the origin. Both colliders share one object and so one draw order,
    // which leaves their order on the object to decide.
    second.SetPoints({{-1, -1}, {1, -1}, {0, 1}});
    auto hits = Physics2D::Current().RaycastAll({0, 0}, Vector2::zero(), 10, Layers::kAllLayers);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].GetCollider(), &second);
    EXPECT_EQ(hits[1].GetCollider(), &first);
    // A point query reports the queried point itself as the hit point.
    EXPECT_EQ(hits[0].Point(), (Vector2{0, 0}));
}

TEST_F(Physics2DTest, DisabledInactiveAndDestroyedCollidersAreSkipped) {
    auto& off = Box("off");
    auto& hidden = Box("hidden");
    auto& parentOff = Box("parentOff");
    Box("child", 0, &parentOff.GetTransform());
    auto& doomed = Box("doomed");
    Box("on");
    off.SetEnabled(false);
    hidden.GetGameObject().SetActive(false);
    // Takes the child out as well, though the child's own active flag is left alone.
    parentOff.GetGameObject().SetActive(false);
    // Takes effect at once, before the query below, and leaves the doomed reference unusable.
    DestroyImmediate(&doomed.GetGameObject());
    EXPECT_EQ(PointQuery({0, 0}), (NameList{"on"}));
    // Disabled and inactive colliders also leave the count; they are not merely filtered from
    // results.
    EXPECT_EQ(Physics2D::Current().ColliderCount(), 1);

    off.SetEnabled(true);
    parentOff.GetGameObject().SetActive(true);
    // Colliders that come back take their place by hierarchy, not at the end: "off" is the
    // earliest object and so is listed last. "hidden" is still inactive.
    EXPECT_EQ(PointQuery({0, 0}), (NameList{"on", "child", "parentOff", "off"}));
}

TEST_F(Physics2DTest, AHitReadsAsNoneOnceItsColliderIsDestroyed) {
    auto& box = Box("gone");
    RaycastHit2D hit = Physics2D::Current().Raycast({0, 0}, Vector2::zero(), 10, Layers::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.GetTransform(), &box.GetTransform());
    DestroyImmediate(&box.GetGameObject());
    // The same hit object turns false and returns null pointers, so a stored hit can be tested
    // after its target is gone. The box reference itself must not be used from here on.
    EXPECT_FALSE(hit);
    EXPECT_EQ(hit.GetCollider(), nullptr);
    EXPECT_EQ(hit.GetGameObject(), nullptr);
    EXPECT_FALSE(Physics2D::Current().Raycast({0, 0}, Vector2::zero(), 10, Layers::kAllLayers));
}

TEST_F(Physics2DTest, SegmentCastListsHitsByDistanceWithEntryPointAndNormal) {
    Box("far", 6);
    Box("near", 3);
    Box("beyond", 20);
    GameObject& turned = GameObject::Create("turned");
    turned.GetTransform().SetPosition({-3, 0, 0});
    turned.GetTransform().SetLocalEulerAngles({0, 0, 45});
    turned.AddComponent<BoxCollider2D>();

    // The direction's length of 2 does not count: "near" spans 2.5 to 3.5, so it is hit at
    // distance 2.5 and fraction 2.5 / 10 = 0.25. "beyond" starts at 19.5, outside the range of 10,
    // and "turned" lies behind the start.
    auto hits = Physics2D::Current().RaycastAll({0, 0}, {2, 0}, 10, Layers::kAllLayers);
    ASSERT_EQ(Names(hits), (NameList{"near", "far"}));
    EXPECT_NEAR(hits[0].Point().x, 2.5f, 1e-5f);
    EXPECT_NEAR(hits[0].Distance(), 2.5f, 1e-5f);
    EXPECT_NEAR(hits[0].Fraction(), 0.25f, 1e-5f);
    EXPECT_EQ(hits[0].Normal(), (Vector2{-1, 0}));
    EXPECT_NEAR(hits[1].Distance(), 5.5f, 1e-5f);

    // The box turned into a diamond reaches sqrt(0.5) from its centre along x; at y = 0.1 a little less.
    auto back = Physics2D::Current().RaycastAll({0, 0.1f}, {-1, 0}, 10, Layers::kAllLayers);
    ASSERT_EQ(Names(back), (NameList{"turned"}));
    // The edge is met 0.7071 - 0.1 = 0.6071 from the centre, so the distance is about 2.393.
    EXPECT_NEAR(back[0].Distance(), 3 - (std::sqrt(0.5f) - 0.1f), 1e-4f);
    EXPECT_NEAR(back[0].Normal().x, std::sqrt(0.5f), 1e-4f);

    // Starts inside "near", so no edge is entered: the distance is 0 and the normal is zero. The
    // ray ends at 5.2, short of "far" at 5.5.
    auto start = Physics2D::Current().RaycastAll({3.2f, 0}, {1, 0}, 2, Layers::kAllLayers);
    ASSERT_EQ(Names(start), (NameList{"near"}));
    EXPECT_EQ(start[0].Distance(), 0.0f);
    EXPECT_EQ(start[0].Normal(), Vector2::zero());
}

TEST_F(Physics2DTest, SegmentCastCrossesAHoleAndRespectsTheMask) {
    GameObject& go = GameObject::Create("ring");
    go.SetLayer(8);
    auto& ring = go.AddComponent<PolygonCollider2D>();
    ring.SetPathCount(2);
    ring.SetPath(0, {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}});
    ring.SetPath(1, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    // From inside the hole the ray first meets the inner outline.
    auto hits = Physics2D::Current().RaycastAll({0, 0}, {1, 0}, 5, Layers::Current().GetMask("Princess"));
    // The ray crosses the outlines at 1 and at 2 but yields one hit for the collider, at the
    // nearer crossing. A start in the hole counts as outside, or the distance would be 0.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].Distance(), 1.0f, 1e-5f);
    // A range of 0.5 ends within the hole, before the first outline.
    EXPECT_TRUE(Physics2D::Current().RaycastAll({0, 0}, {1, 0}, 0.5f, Layers::kAllLayers).empty());
    EXPECT_TRUE(Physics2D::Current().RaycastAll({0, 0}, {1, 0}, 5, Layers::Current().GetMask("UI")).empty());
}

TEST_F(Physics2DTest, OverlapPointGivesTheTopmostCollider) {
    Box("under");
    auto& over = Box("over");
    // The single result is the topmost collider, here the later root object, and null when nothing
    // covers the point.
    EXPECT_EQ(Physics2D::Current().OverlapPoint({0, 0}), &over);
    EXPECT_EQ(Physics2D::Current().OverlapPointAll({0, 0}).size(), 2u);
    EXPECT_EQ(Physics2D::Current().OverlapPoint({5, 5}), nullptr);
}

} // namespace
