/*
 * Mirrors each kind of part by changing the sign of the values that depend on left and right. The
 * change is made in place, so a second call on the same part undoes the first.
 */
#include "framework/utils/FlipXExtension.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "framework/utils/HingeJoint.h"
#include "framework/utils/WheelJoint.h"

namespace Sorvane::Utils {

void FlipXExtension::FlipX(engine::PolygonCollider2D& collider) {
    for (int i = 0; i < collider.PathCount(); ++i) {
        std::vector<engine::Vector2> points = collider.GetPath(i);
        for (engine::Vector2& p : points) {
            p.x = -p.x;
        }
        // The points were edited in a local vector, so the collider changes only when the path is
        // set again.
        collider.SetPath(i, std::move(points));
    }
}

// A box is symmetrical about its own centre, so moving the offset is enough and the size stays.
void FlipXExtension::FlipX(engine::BoxCollider2D& collider) {
    engine::Vector2 offset = collider.Offset();
    offset.x = -offset.x;
    collider.SetOffset(offset);
}

void FlipXExtension::FlipX(HingeJoint& joint) { joint.motorSpeed = -joint.motorSpeed; }

void FlipXExtension::FlipX(WheelJoint& joint) { joint.motorSpeed = -joint.motorSpeed; }

// The scale is left alone: this mirrors where the object sits and how it is turned, not its shape.
void FlipXExtension::FlipX(engine::Transform& transform) {
    engine::Vector3 p = transform.LocalPosition();
    p.x = -p.x;
    transform.SetLocalPosition(p);
    // Reflection through the x axis conjugates the rotation: the axis, a pseudovector, keeps its x and loses
    // its y and z.
    const engine::Quaternion q = transform.LocalRotation();
    transform.SetLocalRotation({q.x, -q.y, -q.z, q.w});
}

} // namespace Sorvane::Utils
