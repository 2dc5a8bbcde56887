/*
 * Works directly on the transform passed in: resets, copies, randomises or tweens its pose, reads
 * it as 2D, or measures the renderers under it. SimpleMath supplies the random and facing
 * rotations. The tween is the one piece that goes on working after its call has returned.
 */
#include "framework/utils/TransformExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/utils/IRenderer.h"
#include "framework/utils/SimpleMath.h"

namespace Sorvane::Utils {

void TransformExtensions::ResetLocal(engine::Transform& transform) {
    transform.SetLocalPosition(engine::Vector3::zero());
    transform.SetLocalRotation(engine::Quaternion::identity());
}

void TransformExtensions::Copy(engine::Transform& transform, const engine::Transform& other, bool position,
                               bool rotation, bool scale, bool otherLossyScale) {
    if (position) {
        transform.SetPosition(other.Position());
    }
    if (rotation) {
        transform.SetRotation(other.Rotation());
    }
    // The chosen scale goes in as a local one, so this transform's own parents still multiply it:
    // a lossy scale of 2 copied under a parent of scale 3 shows as 6.
    if (scale) {
        transform.SetLocalScale(otherLossyScale ? other.LossyScale() : other.LocalScale());
    }
}

void TransformExtensions::RandomRotation(engine::Transform& transform, bool onlyY) {
    transform.SetRotation(SimpleMath::RandomRotation(onlyY));
}

void TransformExtensions::RandomLocalRotation(engine::Transform& transform, bool onlyY) {
    transform.SetLocalRotation(SimpleMath::RandomRotation(onlyY));
}

engine::Tween TransformExtensions::DORotateQuaternionXZ(engine::Transform& transform, engine::Vector3 pos,
                                                        float duration) {
    // Worked out once, so moving the transform while the tween runs doesn't change the final
    // rotation.
    const engine::Quaternion end = SimpleMath::GetRotationXZ(transform.Position(), pos);
    // Captured by value below, because both accessors run after this function has returned.
    engine::Ref<engine::Transform> target(transform);
    // The owner ends the tween once the transform is gone, so the accessors never see a dead one.
    return engine::Tweens::To([target] { return target->Rotation(); },
                              [target](engine::Quaternion q) { target->SetRotation(q); }, end, duration)
        .SetOwner(transform);
}

engine::Vector2 TransformExtensions::position2D(const engine::Transform& transform) {
    return transform.Position().xy();
}

engine::Vector2 TransformExtensions::localPosition2D(const engine::Transform& transform) {
    return transform.LocalPosition().xy();
}

Bounds TransformExtensions::GetBounds(const engine::Transform& transform) {
    Bounds bounds;
    bool first = true;
    for (IRenderer* renderer : transform.GetGameObject().GetComponentsInChildren<IRenderer>(false)) {
        if (renderer->IsParticleRenderer()) {
            continue;
        }
        // The first box replaces the default one instead of joining it; otherwise the origin would
        // be pulled in, and a lone box from x 5 to 6 would become 0 to 6.
        if (first) {
            bounds = renderer->GetBounds();
            first = false;
        } else {
            bounds.Encapsulate(renderer->GetBounds());
        }
    }
    return bounds;
}

} // namespace Sorvane::Utils
