#pragma once
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "framework/variables/FloatVariable.h"

namespace Sorvane::Utils {

/// Keeps the camera on its object within a range of horizontal fields of view as the screen's aspect
/// changes: on a screen narrower than the minimum reference aspect it widens the view, on one wider than
/// the maximum it narrows it, measured against the view it had when it was created.
class CameraExtra : public engine::Behaviour {
public:
    bool keepMinHorizontalFov = false;
    /// Width and height of the narrowest reference screen; the aspect is x / y.
    engine::Vector2 minReferenceAspect;
    bool keepMaxHorizontalFov = false;
    engine::Vector2 maxReferenceAspect;
    /// Told every new orthographic size.
    engine::Ref<Variables::FloatVariable> cameraOrthoSize;

    float originalFov = 0;
    float originalOrthoSize = 0;
    engine::Ref<engine::Camera> cam;
    bool setup = false;

    /// Remembers the camera and its original view, once.
    void Setup(engine::Camera* camera);
    /// Applies the minimum, then the maximum limit, as set.
    void Apply();
    /// Acts when (min and the camera's aspect < refAspect) or (not min and aspect > refAspect).
    void KeepHorizontalFov(float refAspect, bool min);

    /// Horizontal field of view (degrees) of a vertical one at an aspect, and back.
    static float VFov2HFov(float vfov, float aspect);
    static float HFov2VFov(float hfov, float aspect);

    void OnCreate() override;
};

} // namespace Sorvane::Utils
