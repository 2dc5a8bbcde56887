/*
 * Computes the world-space sphere from the local centre, radius and transform on each call.
 */
#include "engine/physics/SphereTrigger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Collider3D::WorldVolume SphereTrigger::GetWorldVolume() const {
    const Transform& t = GetTransform();
    Vector3 s = t.LossyScale();
    WorldVolume v;
    v.isSphere = true;
    v.center = t.TransformPoint(Center());
    // Absolute values keep mirrored scales positive: radius 0.5 under scale (1, -3, 2) gives 1.5.
    v.radius = std::fabs(radius_) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return v;
}

} // namespace engine
