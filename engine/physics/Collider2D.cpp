#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"

namespace engine {

int Collider2D::Layer() const {
    return GetGameObject().Layer();
}

bool Collider2D::OverlapPoint(Vector2 world) const {
    Vector2 local;
    return IsActiveAndEnabled() && WorldToLocal(world, local) && ContainsLocal(local);
}

bool Collider2D::WorldToLocal(Vector2 world, Vector2& local) const {
    // Solving the plane's own 2x2 map instead of inverting the 4x4 keeps objects that sit at any depth,
    // or are tilted, hit where they are drawn by a camera looking down z.
    Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    float a = m.at(0, 0), b = m.at(0, 1), c = m.at(1, 0), d = m.at(1, 1);
    float det = a * d - b * c;
    float scale = std::fabs(a) + std::fabs(b) + std::fabs(c) + std::fabs(d);
    if (!(std::fabs(det) > 1e-6f * scale * scale)) {
        return false;
    }
    float x = world.x - m.at(0, 3), y = world.y - m.at(1, 3);
    local = {(d * x - b * y) / det, (a * y - c * x) / det};
    return true;
}

Vector2 Collider2D::LocalToWorld(Vector2 local) const {
    return GetTransform().LocalToWorldMatrix().MultiplyPoint(Vector3(local)).xy();
}

void Collider2D::OnEnable() {
    Physics2D::Current().Register(*this);
}

void Collider2D::OnDisable() {
    if (Engine* e = Engine::TryCurrent()) {
        if (auto* world = e->FindService<Physics2D>()) {
            world->Unregister(*this);
        }
    }
}

} // namespace engine
