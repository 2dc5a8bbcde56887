/*
 * Checks how CameraExtra fits a camera's view to the aspect ratio of its target, and the
 * field-of-view conversions it offers. One table of screens drives both the orthographic and the
 * perspective test. Make finishes configuring an inactive object and then activates it, so the fit
 * has already run when the test reads the camera. Both tests call Apply a second time to show that
 * the result does not compound. The remaining tests cover the conversions, a repeated Setup and a
 * missing camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "framework/utils/CameraExtra.h"
#include "framework/variables/FloatVariable.h"
#include "tests/support/Fixture.h"

using engine::Camera;
using Sorvane::Utils::CameraExtra;
using Sorvane::Variables::FloatVariable;

namespace {

constexpr double kPi = 3.14159265358979323846;

/// The view angle that keeps the reference screen's horizontal view, worked out directly.
double FittedVerticalFov(double vfov, double refAspect, double aspect) {
    // The half-angle tangent times the aspect is the horizontal half-width, so keeping that
    // product constant scales the tangent by refAspect / aspect. For 60 degrees on a 900x2000
    // screen the factor is 0.5625 / 0.45 = 1.25, which gives about 71.6 degrees.
    return 2 * std::atan(std::tan(vfov / 2 * kPi / 180) * refAspect / aspect) * 180 / kPi;
}

struct FitCase {
    const char* name;
    int width, height;
    bool keepMin, keepMax;
    /// Whether the view changes.
    bool fits;
    /// The reference aspect it fits to.
    double refAspect;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of FitCase.
// Failures then show the case name.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class CameraExtraTest : public testsupport::EngineTest, public ::testing::WithParamInterface<FitCase> {
protected:
    /// A camera and its fitter, configured while inactive so that the creation step sees the settings.
    CameraExtra& Make(bool orthographic, const FitCase& c) {
        auto& go = engine::GameObject::Create("Camera");
        go.SetActive(false);
        auto& cam = go.AddComponent<Camera>();
        cam.SetOrthographic(orthographic);
        cam.SetOrthographicSize(5);
        cam.SetFieldOfView(60);
        cam.SetTargetSize(c.width, c.height);
        auto& extra = go.AddComponent<CameraExtra>();
        extra.keepMinHorizontalFov = c.keepMin;
        // The limits are width to height: 0.5625 here and 0.75 for the maximum below.
        extra.minReferenceAspect = {9, 16};
        extra.keepMaxHorizontalFov = c.keepMax;
        extra.maxReferenceAspect = {3, 4};
        extra.cameraOrthoSize = &size;
        // A size the fit cannot produce, so a test can tell an untouched variable from a written
        // one.
        size.SetValue(-1);
        go.SetActive(true);
        return extra;
    }

    FloatVariable& size = Eng().CreateAsset<FloatVariable>("CameraOrthoSize");
};

TEST_P(CameraExtraTest, OrthographicSizeGrowsOrShrinksToKeepTheReferenceWidth) {
    const auto& c = GetParam();
    CameraExtra& extra = Make(true, c);
    const double aspect = static_cast<double>(c.width) / c.height;
    // The orthographic size is proportional to the visible height, so it scales directly: 5 *
    // 0.5625 / 0.45 = 6.25 on the narrow screen and 5 * 0.75 / 1 = 3.75 on the square one.
    const float expected = c.fits ? static_cast<float>(5 * c.refAspect / aspect) : 5.0f;
    EXPECT_NEAR(extra.cam->OrthographicSize(), expected, 1e-4f);
    EXPECT_EQ(extra.originalOrthoSize, 5.0f);
    EXPECT_NEAR(size.Value(), c.fits ? expected : -1.0f, 1e-4f);
    EXPECT_EQ(extra.cam->FieldOfView(), 60.0f);
    // Applying again starts from the original view, not from the fitted one.
    extra.Apply();
    EXPECT_NEAR(extra.cam->OrthographicSize(), expected, 1e-4f);
}

TEST_P(CameraExtraTest, PerspectiveViewKeepsTheReferenceHorizontalAngle) {
    const auto& c = GetParam();
    CameraExtra& extra = Make(false, c);
    const double aspect = static_cast<double>(c.width) / c.height;
    const float expected = c.fits ? static_cast<float>(FittedVerticalFov(60, c.refAspect, aspect)) : 60.0f;
    EXPECT_NEAR(extra.cam->FieldOfView(), expected, 1e-3f);
    EXPECT_EQ(extra.originalFov, 60.0f);
    EXPECT_EQ(extra.cam->OrthographicSize(), 5.0f);
    // The size variable belongs to the orthographic path: it keeps its seed even when the
    // perspective view was fitted.
    EXPECT_EQ(size.Value(), -1.0f);
    extra.Apply();
    EXPECT_NEAR(extra.cam->FieldOfView(), expected, 1e-3f);
}

// 900x1600 is exactly 9:16 and must stay as it is, so a limit acts only once it is passed. Where
// fits is false, refAspect is not read and is left at 0.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraExtraTest,
    ::testing::Values(FitCase{"NarrowerThanTheMinimumWidens", 900, 2000, true, false, true, 9.0 / 16},
                      FitCase{"NarrowerButMinimumOff", 900, 2000, false, true, false, 0},
                      FitCase{"BetweenTheLimitsStays", 1200, 2000, true, true, false, 0},
                      FitCase{"ExactlyTheMinimumStays", 900, 1600, true, true, false, 0},
                      FitCase{"WiderThanTheMaximumNarrows", 1000, 1000, true, true, true, 3.0 / 4},
                      FitCase{"WiderButMaximumOff", 1000, 1000, true, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraExtraTest, FieldOfViewConversionsAreInverse) {
    EXPECT_NEAR(CameraExtra::VFov2HFov(90, 1), 90, 1e-4f);
    EXPECT_NEAR(CameraExtra::VFov2HFov(60, 2), 2 * std::atan(std::tan(kPi / 6) * 2) * 180 / kPi, 1e-3f);
    EXPECT_NEAR(CameraExtra::HFov2VFov(CameraExtra::VFov2HFov(47, 0.6f), 0.6f), 47, 1e-3f);
}

TEST_F(CameraExtraTest, SetupRemembersTheFirstCameraOnly) {
    // With both limits off nothing is fitted, so the remembered size can only be the 5 set in
    // Make.
    CameraExtra& extra = Make(true, {"", 1000, 1000, false, false, false, 0});
    auto& other = engine::GameObject::Create("Other").AddComponent<Camera>();
    other.SetOrthographicSize(9);
    extra.Setup(&other);
    EXPECT_EQ(extra.cam.Get(), extra.GetComponent<Camera>());
    EXPECT_EQ(extra.originalOrthoSize, 5.0f);
}

TEST_F(CameraExtraTest, WithoutACameraItsCreationFailsLoudly) {
    auto& go = engine::GameObject::Create("NoCamera");
    auto& extra = go.AddComponent<CameraExtra>();
    EXPECT_FALSE(extra.setup);
    // The failure reaches the log as an exception entry and does not escape AddComponent, which
    // still returns the component with setup false.
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
}

} // namespace
