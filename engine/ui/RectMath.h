#pragma once
#include "engine/base/Math.h"

namespace engine {

class Camera;
class RectTransform;

/// Conversions between screen points (pixels, origin bottom-left) and rectangles. A camera of none means
/// a screen overlay, where world x and y are screen pixels; a screen point then stands for the line along
/// the world z axis through it.
class RectMath {
public:
    /// Where the pointer ray through `screenPoint` meets the rectangle's plane. False when the plane is seen
    /// edge-on or lies behind the camera.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& world);
    /// The same point in the rectangle's local coordinates (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& local);
    /// Whether the screen point falls inside the rectangle (lower and left edges included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    /// The point `depth` in front of the camera under the screen point; without a camera, (x, y, depth).
    static Vector3 ScreenToWorldPoint(const Camera* camera, Vector2 screenPoint, float depth);
    /// The pointer ray through a screen point: its origin on the camera's near side and its direction.
    static void ScreenPointToRay(const Camera* camera, Vector2 screenPoint, Vector3& origin, Vector3& direction);
};

} // namespace engine
