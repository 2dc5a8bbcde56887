/*
 * Limits the horizontal view by recomputing the camera's vertical field of view or orthographic
 * size. Setup must come before Apply, because it stores the camera and the original values that
 * each calculation starts from, so repeated calls do not accumulate.
 */
#include "framework/utils/CameraExtra.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace Sorvane::Utils {

void CameraExtra::OnCreate() {
    cam = GetComponent<engine::Camera>();
    Setup(cam.Get());
    Apply();
}

void CameraExtra::Setup(engine::Camera* camera) {
    if (setup) {
        return;
    }
    // A missing camera is an authoring error: the reference throws.
    engine::Ref<engine::Camera> checked(camera);
    originalFov = checked->FieldOfView();
    originalOrthoSize = checked->OrthographicSize();
    cam = checked;
    setup = true;
}

void CameraExtra::Apply() {
    if (keepMinHorizontalFov) {
        KeepHorizontalFov(minReferenceAspect.x / minReferenceAspect.y, true);
    }
    if (keepMaxHorizontalFov) {
        KeepHorizontalFov(maxReferenceAspect.x / maxReferenceAspect.y, false);
    }
}

void CameraExtra::KeepHorizontalFov(float refAspect, bool min) {
    const float aspect = cam->Aspect();
    if (!((min && aspect < refAspect) || (!min && aspect > refAspect))) {
        return;
    }
    if (cam->Orthographic()) {
        // Keeps the visible width of the reference aspect: size 5 at reference 2 on a 1.6 screen
        // becomes 6.25, and half the width is 10 either way.
        const float size = originalOrthoSize * refAspect / aspect;
        cam->SetOrthographicSize(size);
        cameraOrthoSize->SetValue(size);
    } else {
        // An original 90 degrees at reference aspect 1 is 90 horizontally; on a 0.5 screen that
        // needs about 127 degrees vertically.
        cam->SetFieldOfView(HFov2VFov(VFov2HFov(originalFov, refAspect), aspect));
    }
}

// The aspect scales the tangent of the half angle, not the angle itself, hence the conversion
// through tan and atan.
float CameraExtra::VFov2HFov(float vfov, float aspect) {
    return 2.0f * std::atan(std::tan(vfov * engine::Mathf::Deg2Rad / 2.0f) * aspect) * engine::Mathf::Rad2Deg;
}

float CameraExtra::HFov2VFov(float hfov, float aspect) {
    return 2.0f * std::atan(std::tan(hfov * engine::Mathf::Deg2Rad / 2.0f) / aspect) * engine::Mathf::Rad2Deg;
}

} // namespace Sorvane::Utils
