/*
 * Turns the local box into a world-space axis-aligned box by transforming its eight corners and
 * taking their bounds.
 */
#include "engine/physics/BoxTrigger.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Collider3D::WorldVolume BoxTrigger::GetWorldVolume() const {
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    Vector3 h{std::fabs(size_.x) / 2, std::fabs(size_.y) / 2, std::fabs(size_.z) / 2};
    WorldVolume v;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the side on x, y and z: i = 5 gives (+h.x, -h.y, +h.z).
        Vector3 corner = Center() + Vector3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
        Vector3 w = m.MultiplyPoint(corner);
        // The first corner seeds the bounds; starting from zero would pull the world origin into
        // the box.
        if (i == 0) {
            v.min = v.max = w;
        } else {
            v.min = {std::min(v.min.x, w.x), std::min(v.min.y, w.y), std::min(v.min.z, w.z)};
            v.max = {std::max(v.max.x, w.x), std::max(v.max.y, w.y), std::max(v.max.z, w.z)};
        }
    }
    v.center = (v.min + v.max) / 2;
    return v;
}

} // namespace engine
