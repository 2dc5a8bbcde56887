#pragma once
#include "engine/base/Math.h"
#include "engine/tween/Tween.h"
#include "framework/utils/Bounds.h"

namespace engine {
class Transform;
}

namespace Sorvane::Utils {

class TransformExtensions {
public:
    TransformExtensions() = delete;

    /// Local position zero and local rotation identity; the scale stays.
    static void ResetLocal(engine::Transform& transform);
    /// Copies `other`'s world position and/or world rotation; with `scale`, sets the local scale to `other`'s
    /// world (lossy) scale when `otherLossyScale`, else to its local scale.
    static void Copy(engine::Transform& transform, const engine::Transform& other, bool position, bool rotation,
                     bool scale, bool otherLossyScale);
    static void RandomRotation(engine::Transform& transform, bool onlyY);
    static void RandomLocalRotation(engine::Transform& transform, bool onlyY);
    /// Turns the world rotation, over `duration` seconds, to look along (pos - position) in the xz plane, as
    /// seen from where the transform is now. The tween is owned by the transform.
    static engine::Tween DORotateQuaternionXZ(engine::Transform& transform, engine::Vector3 pos, float duration);
    static engine::Vector2 position2D(const engine::Transform& transform);
    static engine::Vector2 localPosition2D(const engine::Transform& transform);
    /// The union of the bounds of the renderers (IRenderer) on the object and its active children, particle
    /// renderers left out; an empty box at the origin when there is none.
    static Bounds GetBounds(const engine::Transform& transform);
};

} // namespace Sorvane::Utils
