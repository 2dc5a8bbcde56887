/*
 * Checks the conversions between screen points, world points and a rectangle's local points, with
 * and without a camera. Overlay tests pass a null camera, where screen and world coordinates
 * coincide; the others build a canvas seen by an orthographic camera and pass that camera along.
 * Expected values follow from the fixture's 1080 x 1920 screen, whose centre is (540, 960).
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RectMath.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::Near;

class RectMathTest : public uitest::UiTest {
protected:
    /// A screen-space-camera canvas seen by an orthographic camera at (0, 0, -10).
    Canvas& MakeCameraCanvas() {
        GameObject& camObject = GameObject::Create("Camera");
        camObject.GetTransform().SetPosition({0, 0, -10});
        camera = &camObject.AddComponent<Camera>();
        Canvas& canvas = MakeCanvas("Canvas");
        canvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(camera);
        return canvas;
    }
    // Null until MakeCameraCanvas has run.
    Camera* camera = nullptr;
};

TEST_F(RectMathTest, OnAnOverlayScreenPointsAreWorldPoints) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rect = MakeRectAt("Rect", T(canvas), {100, 200, 300, 400});

    Vector2 local;
    ASSERT_TRUE(RectMath::ScreenPointToLocalPointInRectangle(rect, {250, 400}, nullptr, local));
    // Local points are measured from the pivot, here the lower-left corner: 250 - 100 = 150 and
    // 400 - 200 = 200.
    EXPECT_TRUE(Near(local, {150, 200}));
    EXPECT_TRUE(RectMath::RectangleContainsScreenPoint(rect, {100, 200}, nullptr));
    // The rectangle covers x 100 to 400 and y 200 to 600. Its lower-left corner counts as inside,
    // while x = 400 on the right edge is already outside, so neighbours that share an edge do not
    // both claim a point.
    EXPECT_TRUE(RectMath::RectangleContainsScreenPoint(rect, {399.5f, 599.5f}, nullptr));
    EXPECT_FALSE(RectMath::RectangleContainsScreenPoint(rect, {400, 300}, nullptr));
    EXPECT_FALSE(RectMath::RectangleContainsScreenPoint(rect, {99, 300}, nullptr));
    // Without a camera, going to the screen drops z, and coming back uses the given distance as z.
    EXPECT_TRUE(Near(RectMath::WorldToScreenPoint(nullptr, {12, 34, 56}), {12, 34}));
    EXPECT_TRUE(Near(RectMath::ScreenToWorldPoint(nullptr, {12, 34}, 5), {12, 34, 5}));
}

TEST_F(RectMathTest, ARotatedParentTurnsTheLocalAxes) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& turned = MakeRect("Turned", &T(canvas));
    turned.SetLocalEulerAngles({0, 0, 90});
    RectTransform& rect = MakeRect("Rect", &turned);
    rect.SetSizeDelta({200, 100});

    // 90 px up the screen is 90 along the rectangle's own x axis.
    Vector2 local;
    ASSERT_TRUE(RectMath::ScreenPointToLocalPointInRectangle(rect, {540, 1050}, nullptr, local));
    EXPECT_TRUE(Near(local, {90, 0}));
    EXPECT_TRUE(RectMath::RectangleContainsScreenPoint(rect, {540, 1050}, nullptr));
    // 90 px to the right is 90 along the rectangle's y axis, beyond its half height of 50.
    // Unturned, the same point would be inside the half width of 100.
    EXPECT_FALSE(RectMath::RectangleContainsScreenPoint(rect, {630, 960}, nullptr));
}

TEST_F(RectMathTest, ACameraCanvasConvertsThroughItsCamera) {
    Canvas& canvas = MakeCameraCanvas();
    RectTransform& rect = MakeRectAt("Rect", T(canvas), {100, 200, 300, 400});

    Vector2 local;
    ASSERT_TRUE(RectMath::ScreenPointToLocalPointInRectangle(rect, {250, 400}, camera, local));
    EXPECT_TRUE(Near(local, {150, 200}, 0.01f));
    EXPECT_TRUE(RectMath::RectangleContainsScreenPoint(rect, {250, 400}, camera));
    // Without the camera the same pixels name a far-away world point.
    EXPECT_FALSE(RectMath::RectangleContainsScreenPoint(rect, {250, 400}, nullptr));

    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Corner 2 is the upper right one: (100 + 300, 200 + 400).
    EXPECT_TRUE(Near(RectMath::WorldToScreenPoint(camera, corners[2]), {400, 600}, 0.01f));
}

TEST_F(RectMathTest, ATiltedRectangleIsHitAlongItsPlane) {
    Canvas& canvas = MakeCameraCanvas();
    RectTransform& rect = MakeRect("Tilted", &T(canvas));
    rect.SetSizeDelta({400, 100});
    rect.SetLocalEulerAngles({0, 60, 0});

    // Parallel rays: 50 px to the right on screen is 50 / cos 60 = 100 along the tilted plane.
    Vector2 local;
    ASSERT_TRUE(RectMath::ScreenPointToLocalPointInRectangle(rect, {590, 960}, camera, local));
    EXPECT_TRUE(Near(local, {100, 0}, 0.05f));
    // 90 px on screen are 180 along the plane, within the half width of 200; the 110 px of the
    // next line are 220 and miss. Without the tilt both points would hit.
    EXPECT_TRUE(RectMath::RectangleContainsScreenPoint(rect, {630, 960}, camera));
    EXPECT_FALSE(RectMath::RectangleContainsScreenPoint(rect, {650, 960}, camera));
}

TEST_F(RectMathTest, APlaneSeenEdgeOnOrBehindTheCameraIsMissed) {
    Canvas& canvas = MakeCameraCanvas();
    RectTransform& edgeOn = MakeRect("EdgeOn", &T(canvas));
    // After a quarter turn about y the view rays run parallel to the plane, so there is no single
    // point where they meet it.
    edgeOn.SetLocalEulerAngles({0, 90, 0});
    Vector2 local;
    EXPECT_FALSE(RectMath::ScreenPointToLocalPointInRectangle(edgeOn, {540, 960}, camera, local));

    RectTransform& behind = MakeRect("Behind");
    // The camera stands at z = -10, so this plane lies behind it. The ray through the screen
    // centre is in line with the rectangle, and only its direction rules out a hit.
    behind.SetPosition({0, 0, -20});
    EXPECT_FALSE(RectMath::ScreenPointToLocalPointInRectangle(behind, {540, 960}, camera, local));
    EXPECT_FALSE(RectMath::RectangleContainsScreenPoint(behind, {540, 960}, camera));
    // The overlay line runs both ways, so the same rectangle is found without a camera.
    EXPECT_TRUE(RectMath::RectangleContainsScreenPoint(behind, {0, 0}, nullptr));
}

} // namespace
