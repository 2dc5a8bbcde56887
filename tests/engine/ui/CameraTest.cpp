/*
 * Checks the camera's conversions between world and screen points, the source of its pixel size,
 * and the choice of the main camera. Screen points are in pixels from the bottom left, with the
 * distance ahead of the camera as z, which is what lets ScreenToWorldPoint undo
 * WorldToScreenPoint. Expected values rest on the fixture's 1080 x 1920 screen unless a test
 * resizes it or gives the camera a target size.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using namespace engine;
using uitest::Near;

class CameraTest : public uitest::UiTest {
protected:
    // The default position puts the plane z = 0 ten units ahead, since an unrotated camera looks
    // along +z.
    Camera& MakeCamera(const std::string& name, Vector3 position = {0, 0, -10}) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        return go.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, AnOrthographicCameraMapsItsViewOntoTheScreen) {
    Camera& camera = MakeCamera("Camera", {2, 1, -10});
    camera.SetOrthographicSize(5);
    ASSERT_NEAR(camera.Aspect(), 1080.0f / 1920.0f, 1e-6f);

    // The view is 10 units high and 5.625 wide, centred on the camera.
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({2, 1, 0}), {540, 960, 10}));
    // The view's top right corner: 5 * 1080 / 1920 = 2.8125 to the right and 5 up. Its z differs
    // from the point above to show that depth changes the returned z (4 + 10 = 14) but not the
    // pixel.
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({2 + 2.8125f, 1 + 5, 4}), {1080, 1920, 14}));
    EXPECT_TRUE(Near(camera.ScreenToWorldPoint({0, 0, 10}), {2 - 2.8125f, 1 - 5, 0}));
}

TEST_F(CameraTest, APerspectiveCameraShrinksDistantPoints) {
    Camera& camera = MakeCamera("Camera", {0, 0, 0});
    camera.SetOrthographic(false);
    camera.SetFieldOfView(90);
    // At distance d the half height is d (tan 45 = 1).
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({0, 10, 10}), {540, 1920, 10}));
    // The same height at twice the distance fills half of the half screen: 960 + 960 * 10 / 20 =
    // 1440.
    EXPECT_TRUE(Near(camera.WorldToScreenPoint({0, 10, 20}), {540, 1440, 20}));
    EXPECT_TRUE(Near(camera.ScreenToWorldPoint({540, 1440, 20}), {0, 10, 20}));
}

TEST_F(CameraTest, ScreenAndWorldConversionsRoundTripUnderRotationAndViewport) {
    Camera& camera = MakeCamera("Camera", {5, -3, 2});
    camera.GetTransform().SetRotation(Quaternion::Euler(10, 30, 15));
    camera.SetViewportRect({0.25f, 0.5f, 0.5f, 0.5f});
    for (bool ortho : {true, false}) {
        camera.SetOrthographic(ortho);
        Vector3 world{7, 1, 20};
        Vector3 screen = camera.WorldToScreenPoint(world);
        EXPECT_TRUE(Near(camera.ScreenToWorldPoint(screen), world, 1e-3f)) << (ortho ? "orthographic" : "perspective");
    }
    // The viewport's centre is the camera's axis.
    Vector3 ahead = camera.GetTransform().Position() + camera.Forward() * 8;
    // The viewport spans x 270 to 810 and y 960 to 1920, so its centre is (540, 1440). The loop
    // leaves the camera in perspective, and a point on the axis lands there at whatever distance.
    EXPECT_TRUE(Near(camera.WorldToScreenPoint(ahead), {540, 1440, 8}, 1e-2f));
}

TEST_F(CameraTest, ATargetSizeReplacesTheScreenForAspectAndPixels) {
    Camera& camera = MakeCamera("Camera");
    camera.SetTargetSize(1080, 1080);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1);
    EXPECT_EQ(camera.PixelRect(), (Rect{0, 0, 1080, 1080}));
    // A screen resize must not leak into a camera that has a target size. It shows once the target
    // is cleared, as the aspect 500 / 1000.
    Screen::Current().SetSize(500, 1000);
    EXPECT_EQ(camera.PixelRect(), (Rect{0, 0, 1080, 1080}));
    camera.ClearTargetSize();
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneMarkedMain) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& other = MakeCamera("Other");
    Camera& first = MakeCamera("First");
    Camera& second = MakeCamera("Second");
    first.SetMain(true);
    second.SetMain(true);
    EXPECT_EQ(Camera::Main(), &first);

    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    // Re-enabling puts it back in front: creation order, not enable order, decides.
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &first);
    first.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &second);
    Destroy(second.GetGameObject());
    Frames();
    EXPECT_EQ(Camera::Main(), nullptr);
    // The first camera is still enabled as a component, but its inactive object keeps it out of
    // the list. The remaining one was never marked main, so Main() stays null rather than falling
    // back to it.
    EXPECT_EQ(Camera::AllEnabled(), std::vector<Camera*>{&other});
}

} // namespace
