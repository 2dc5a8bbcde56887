/*
 * Turns a screen point into a ray and intersects it with a rectangle's plane. The local-point and
 * containment queries build on that one intersection and pass its failure on as false. A null
 * camera selects overlay mode throughout, where screen and world x and y are the same numbers.
 */
#include "engine/ui/RectMath.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMath::ScreenPointToRay(const Camera* camera, Vector2 screenPoint, Vector3& origin, Vector3& direction) {
    if (!camera) {
        origin = {screenPoint.x, screenPoint.y, 0};
        direction = Vector3::forward();
        return;
    }
    // Two points under the same pixel, at depths 0 and 1, give the direction whatever the camera's
    // projection.
    origin = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0});
    direction = (camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1}) - origin).Normalized();
}

bool RectMath::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                  Vector3& world) {
    // The rotation and position read below are stale after a pending re-parenting until this runs.
    rect.SyncLayout();
    Vector3 origin, direction;
    ScreenPointToRay(camera, screenPoint, origin, direction);
    Vector3 normal = rect.Rotation() * Vector3::forward();
    float facing = Vector3::Dot(direction, normal);
    // A ray nearly parallel to the plane would make the division below blow up.
    if (std::fabs(facing) < 1e-6f) {
        return false;
    }
    float t = Vector3::Dot(rect.Position() - origin, normal) / facing;
    // The overlay's line runs both ways; a camera sees only what is in front of it.
    if (camera && t < 0) {
        return false;
    }
    // For an overlay, point (30, 40) on an unrotated rectangle at z 5 gives (30, 40, 5).
    world = origin + direction * t;
    return true;
}

bool RectMath::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                  Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) {
        return false;
    }
    local = rect.InverseTransformPoint(world).xy();
    return true;
}

bool RectMath::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.GetRect().Contains(local);
}

Vector2 RectMath::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

Vector3 RectMath::ScreenToWorldPoint(const Camera* camera, Vector2 screenPoint, float depth) {
    return camera ? camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth})
                  : Vector3{screenPoint.x, screenPoint.y, depth};
}

} // namespace engine
