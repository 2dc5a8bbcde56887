/*
 * Tests two 3D volumes for overlap in world space, with one case for each mix of spheres and
 * boxes, and ties a volume's place in Physics3D to its being enabled.
 */
#include "engine/physics/Collider3D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Physics3D.h"

namespace engine {

namespace {

// Clamping the sphere's centre to the box gives the nearest point of the box. A centre inside
// clamps to itself, so the distance is 0 and the two overlap.
bool SphereBox(const Collider3D::WorldVolume& s, const Collider3D::WorldVolume& b) {
    Vector3 closest{std::clamp(s.center.x, b.min.x, b.max.x), std::clamp(s.center.y, b.min.y, b.max.y),
                    std::clamp(s.center.z, b.min.z, b.max.z)};
    return (closest - s.center).SqrMagnitude() <= s.radius * s.radius;
}

} // namespace

bool Collider3D::Overlaps(const Collider3D& other) const {
    WorldVolume a = GetWorldVolume(), b = other.GetWorldVolume();
    if (a.isSphere && b.isSphere) {
        float r = a.radius + b.radius;
        return (a.center - b.center).SqrMagnitude() <= r * r;
    }
    if (a.isSphere) {
        return SphereBox(a, b);
    }
    if (b.isSphere) {
        return SphereBox(b, a);
    }
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
           b.min.z <= a.max.z;
}

void Collider3D::OnEnable() {
    Physics3D::Current().Register(*this);
}

void Collider3D::OnDisable() {
    // With no current engine or no physics world there is no list to leave, and this must not
    // create one.
    if (Engine* e = Engine::TryCurrent()) {
        if (auto* world = e->FindService<Physics3D>()) {
            world->Unregister(*this);
        }
    }
}

} // namespace engine
