/*
 * Checks which graphics a screen point hits and in what order, front to back. Each test builds
 * canvases and images through the fixture, casts a point and compares the names of the hit
 * objects. Cast asks the raycaster of a single canvas, which shows filtering and hierarchy order;
 * CastAll goes through PointerEventSystem, which merges the results of several canvases. The
 * filter table starts from one fixed scene and applies a single change per case before casting.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventSystem.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::Near;

std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (auto& h : hits) {
        names.push_back(h.GetGameObject() ? h.GetGameObject()->Name() : "<none>");
    }
    return names;
}

class GraphicRaycasterTest : public uitest::UiTest {
protected:
    // The canvas must carry a GraphicRaycaster, because the pointer is used unchecked.
    std::vector<std::string> Cast(Canvas& canvas, Vector2 point) {
        std::vector<RaycastHit> hits;
        canvas.GetComponent<GraphicRaycaster>()->Raycast(point, hits);
        return Names(hits);
    }
    std::vector<std::string> CastAll(Vector2 point) {
        std::vector<RaycastHit> hits;
        PointerEventSystem::Current().RaycastAll(point, hits);
        return Names(hits);
    }
};

TEST_F(GraphicRaycasterTest, LaterSiblingsAndChildrenComeBeforeWhatTheyCover) {
    Canvas& canvas = MakeCanvas("Canvas");
    SpriteImage& a = MakeImageAt("A", T(canvas), {0, 0, 500, 500});
    MakeImageAt("C", T(a), {150, 150, 100, 100});
    MakeImageAt("B", T(canvas), {100, 100, 200, 200});

    // The point lies inside all three images. Drawing goes depth first, A, C, B, and the hits are
    // the reverse of that, so B comes first although C is nested deeper.
    EXPECT_EQ(Cast(canvas, {160, 160}), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(Cast(canvas, {400, 400}), (std::vector<std::string>{"A"}));
    EXPECT_EQ(Cast(canvas, {600, 600}), (std::vector<std::string>{}));

    // Moving A to the end takes its child along: the drawing order becomes B, A, C.
    T(a).SetAsLastSibling();
    EXPECT_EQ(Cast(canvas, {160, 160}), (std::vector<std::string>{"C", "A", "B"}));
}

TEST_F(GraphicRaycasterTest, RaycastReplacesTheListAndDescribesTheHit) {
    Canvas& canvas = MakeCanvas("Canvas", 4);
    MakeImageAt("A", T(canvas), {0, 0, 100, 100});
    // Starts with three stale entries, so a size of 1 afterwards proves that Raycast cleared the
    // list and did not append to it.
    std::vector<RaycastHit> hits(3);
    canvas.GetComponent<GraphicRaycaster>()->Raycast({50, 60}, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].GetGameObject()->Name(), "A");
    EXPECT_EQ(hits[0].GetRaycaster(), canvas.GetComponent<GraphicRaycaster>());
    EXPECT_EQ(hits[0].SortingOrder(), 4);
    EXPECT_TRUE(Near(hits[0].WorldPosition(), {50, 60, 0}));
    EXPECT_TRUE(Near(hits[0].ScreenPosition(), {50, 60}));
}

// One change to the common scene and the names expected afterwards, front to back. The change runs
// after the scene is complete and before the cast.
struct FilterCase {
    const char* name;
    std::function<void(SpriteImage& target, RectTransform& holder, Canvas& canvas)> change;
    std::vector<std::string> hits;
};
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastFilterTable : public GraphicRaycasterTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(RaycastFilterTable, OnlyLiveTargetsOfThisCanvasUnderBlockingGroupsAreHit) {
    Canvas& canvas = MakeCanvas("Canvas");
    // Back covers the whole screen and sits outside Holder. It still answers when only Target is
    // filtered out, which tells a filtered target from a raycaster that reports nothing.
    MakeImageAt("Back", T(canvas), {0, 0, 1080, 1920});
    RectTransform& holder = MakeRectAt("Holder", T(canvas), {0, 0, 1080, 1920});
    // Spans 100 to 300 on both axes, so the cast at 150, 150 falls inside it.
    SpriteImage& target = MakeImageAt("Target", holder, {100, 100, 200, 200});
    GetParam().change(target, holder, canvas);
    EXPECT_EQ(Cast(canvas, {150, 150}), GetParam().hits);
}

const std::vector<std::string> kBoth{"Target", "Back"};
const std::vector<std::string> kBackOnly{"Back"};

// Most cases switch Target off by one route and expect Back alone; the cases expecting both show
// settings that must not filter. In OwnNestedCanvas the image stays visible to its own new canvas,
// but the raycaster of the outer canvas no longer reports it.
INSTANTIATE_TEST_SUITE_P(
    Targets, RaycastFilterTable,
    ::testing::Values(
        FilterCase{"Untouched", [](SpriteImage&, RectTransform&, Canvas&) {}, kBoth},
        FilterCase{"Disabled", [](SpriteImage& t, RectTransform&, Canvas&) { t.SetEnabled(false); }, kBackOnly},
        FilterCase{"NotARaycastTarget", [](SpriteImage& t, RectTransform&, Canvas&) { t.SetRaycastTarget(false); },
                   kBackOnly},
        FilterCase{"ObjectInactive",
                   [](SpriteImage& t, RectTransform&, Canvas&) { t.GetGameObject().SetActive(false); }, kBackOnly},
        FilterCase{"ParentInactive",
                   [](SpriteImage&, RectTransform& h, Canvas&) { h.GetGameObject().SetActive(false); }, kBackOnly},
        FilterCase{"GroupLetsRaysThrough",
                   [](SpriteImage&, RectTransform& h, Canvas&) {
                       // The group sits on Holder and acts on Target as its descendant. Back is a
                       // sibling of Holder and stays hittable.
                       h.GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
                   },
                   kBackOnly},
        FilterCase{"DisabledGroupHasNoEffect",
                   [](SpriteImage&, RectTransform& h, Canvas&) {
                       auto& g = h.GetGameObject().AddComponent<CanvasGroup>();
                       g.SetBlocksRaycasts(false);
                       // Disabling the group cancels its setting, so Target is hit as if there
                       // were no group.
                       g.SetEnabled(false);
                   },
                   kBoth},
        FilterCase{"NonInteractableGroupStillBlocks",
                   [](SpriteImage&, RectTransform& h, Canvas&) {
                       h.GetGameObject().AddComponent<CanvasGroup>().SetInteractable(false);
                   },
                   kBoth},
        FilterCase{"InnerGroupIgnoresAParentThatLetsRaysThrough",
                   [](SpriteImage& t, RectTransform& h, Canvas&) {
                       h.GetGameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
                       // The group on Target blocks rays by default and stops the search upwards,
                       // so the setting on Holder never reaches Target.
                       t.GetGameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
                   },
                   kBoth},
        FilterCase{"GroupAboveTheCanvas",
                   [](SpriteImage&, RectTransform&, Canvas& c) {
                       // Groups are followed past the canvas to its ancestors. This one covers
                       // every image in the canvas, so even Back is lost.
                       GameObject& above = GameObject::Create("Above");
                       c.GetTransform().SetParent(&above.GetTransform(), false);
                       above.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
                   },
                   std::vector<std::string>{}},
        FilterCase{"OwnNestedCanvas",
                   [](SpriteImage& t, RectTransform&, Canvas&) { t.GetGameObject().AddComponent<Canvas>(); },
                   kBackOnly},
        FilterCase{"MaskedOut",
                   [](SpriteImage&, RectTransform& h, Canvas&) {
                       // Holder now spans 0 to 120. The point at 150 is still inside Target but
                       // outside the mask, so the mask alone removes the hit.
                       h.SetSizeDelta({120, 120});
                       h.GetGameObject().AddComponent<RectMask>();
                   },
                   kBackOnly},
        FilterCase{"InsideTheMask",
                   [](SpriteImage&, RectTransform& h, Canvas&) {
                       // At 160 the mask takes in the point again, although it still cuts off most
                       // of Target.
                       h.SetSizeDelta({160, 160});
                       h.GetGameObject().AddComponent<RectMask>();
                   },
                   kBoth}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicRaycasterTest, TheHitTestFollowsRotationAndScale) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rect = MakeRect("Diamond", &T(canvas));
    rect.SetSizeDelta({100, 100});
    rect.SetLocalEulerAngles({0, 0, 45});
    rect.SetLocalScale({2, 2, 1});
    rect.GetGameObject().AddComponent<SpriteImage>();

    // A square of side 200 turned by 45 degrees: |x| + |y| <= 141 around the centre.
    EXPECT_EQ(Cast(canvas, {540 + 130, 960}), (std::vector<std::string>{"Diamond"}));
    // Both points tell the turned shape from an upright square reaching 100 each way. The first,
    // 130 to the right, would miss that square but 130 <= 141 hits here; this one would be inside
    // it, but 80 + 80 = 160 is beyond 141.
    EXPECT_EQ(Cast(canvas, {540 + 80, 960 + 80}), (std::vector<std::string>{}));
}

TEST_F(GraphicRaycasterTest, ACameraCanvasIsHitThroughItsCameraWithinItsViewport) {
    GameObject& camObject = GameObject::Create("Camera");
    camObject.GetTransform().SetPosition({0, 0, -10});
    auto& camera = camObject.AddComponent<Camera>();
    camera.SetViewportRect({0, 0, 0.5f, 1});
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    // The canvas covers the left half of the screen: 540 x 1920 canvas units.
    ASSERT_TRUE(Near(RectOf(canvas).GetRect().size(), {540, 1920}));
    MakeImageAt("Left", T(canvas), {0, 0, 540, 1920});

    EXPECT_EQ(Cast(canvas, {100, 100}), (std::vector<std::string>{"Left"}));
    // The viewport ends at 540 of the 1080 pixels, so x = 700 lies outside it.
    EXPECT_EQ(Cast(canvas, {700, 100}), (std::vector<std::string>{}));
}

class RaycastOrderTest : public GraphicRaycasterTest {};

TEST_F(RaycastOrderTest, AcrossCanvasesTheHigherSortingOrderComesFirst) {
    Canvas& low = MakeCanvas("Low", 1);
    Canvas& high = MakeCanvas("High", 2);
    // The images are created in the opposite order to their canvases, so the order of the images
    // cannot explain the results below.
    MakeImageAt("OnHigh", T(high), {0, 0, 100, 100});
    MakeImageAt("OnLow", T(low), {0, 0, 100, 100});

    EXPECT_EQ(CastAll({50, 50}), (std::vector<std::string>{"OnHigh", "OnLow"}));
    low.SetSortingOrder(3);
    EXPECT_EQ(CastAll({50, 50}), (std::vector<std::string>{"OnLow", "OnHigh"}));
    // Equal orders: the canvas created later draws on top.
    low.SetSortingOrder(2);
    EXPECT_EQ(CastAll({50, 50}), (std::vector<std::string>{"OnHigh", "OnLow"}));
}

TEST_F(RaycastOrderTest, ANestedCanvasWithItsOwnOrderDrawsAboveLaterSiblings) {
    Canvas& root = MakeCanvas("Root", 0);
    RectTransform& card = MakeRectAt("Card", T(root), {0, 0, 100, 100});
    auto& cardCanvas = card.GetGameObject().AddComponent<Canvas>();
    // The raycaster of the root skips graphics under a nested canvas, so without one of its own
    // the card would be missing from CastAll.
    card.GetGameObject().AddComponent<GraphicRaycaster>();
    card.GetGameObject().AddComponent<SpriteImage>();
    MakeImageAt("Later", T(root), {0, 0, 100, 100});

    // Without an override the card draws with its root, in hierarchy order.
    EXPECT_EQ(CastAll({50, 50}), (std::vector<std::string>{"Later", "Card"}));
    // The order of 3 counts only with the override on. The card then ranks as a canvas of its own,
    // 3 against 0 for the root.
    cardCanvas.SetOverrideSorting(true);
    cardCanvas.SetSortingOrder(3);
    EXPECT_EQ(CastAll({50, 50}), (std::vector<std::string>{"Card", "Later"}));
    // Each raycaster reports its own canvas only.
    EXPECT_EQ(Cast(root, {50, 50}), (std::vector<std::string>{"Later"}));
}

TEST_F(RaycastOrderTest, OverlaysDrawAboveCameraCanvasesWhateverTheirOrder) {
    GameObject& camObject = GameObject::Create("Camera");
    camObject.GetTransform().SetPosition({0, 0, -10});
    auto& camera = camObject.AddComponent<Camera>();
    Canvas& world = MakeCanvas("World", 10);
    world.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    world.SetWorldCamera(&camera);
    Canvas& overlay = MakeCanvas("Overlay", 0);
    MakeImageAt("OnWorld", T(world), {0, 0, 100, 100});
    MakeImageAt("OnOverlay", T(overlay), {0, 0, 100, 100});

    EXPECT_EQ(CastAll({50, 50}), (std::vector<std::string>{"OnOverlay", "OnWorld"}));
    // RaycastAll leaves out a disabled raycaster. OnOverlay is still drawn over the point but no
    // longer covers OnWorld for hits.
    overlay.GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(CastAll({50, 50}), (std::vector<std::string>{"OnWorld"}));
}

} // namespace
