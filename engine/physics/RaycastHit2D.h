#pragma once
#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace engine {

/// One result of a 2D ray or point query. The collider is held weakly: it reads as none once destroyed.
class RaycastHit2D {
public:
    RaycastHit2D() = default;
    RaycastHit2D(Collider2D& collider, Vector2 point, Vector2 normal, float distance, float fraction)
        : collider_(collider), point_(point), normal_(normal), distance_(distance), fraction_(fraction) {}

    Collider2D* GetCollider() const { return collider_.Get(); }
    GameObject* GetGameObject() const {
        Collider2D* c = collider_.Get();
        return c ? &c->GetGameObject() : nullptr;
    }
    Transform* GetTransform() const {
        Collider2D* c = collider_.Get();
        return c ? &c->GetTransform() : nullptr;
    }
    /// Where the ray entered the shape, in world space; the query point for point queries.
    Vector2 Point() const { return point_; }
    /// World normal of the edge the ray entered through; zero when the ray started inside.
    Vector2 Normal() const { return normal_; }
    /// Distance from the origin along the ray.
    float Distance() const { return distance_; }
    /// Distance as a fraction of the cast length.
    float Fraction() const { return fraction_; }
    /// True while the hit has a live collider.
    explicit operator bool() const { return collider_.IsAlive(); }

private:
    Ref<Collider2D> collider_;
    Vector2 point_;
    Vector2 normal_;
    float distance_ = 0;
    float fraction_ = 0;
};

} // namespace engine
