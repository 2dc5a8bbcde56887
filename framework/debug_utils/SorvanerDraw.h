#pragma once
#include <cstdint>

#include "engine/base/Math.h"

namespace Sorvane::DebugUtils {

/// The log facade's drawing operations: arrows, circles and arcs with the engine's debug lines (seen in
/// development views for a frame or a given time) or its overlay lines. Angles are in degrees.
class SorvanerDraw {
public:
    SorvanerDraw() = delete;

    static constexpr float kArrowHeadLength = 0.25f;
    static constexpr float kArrowHeadAngle = 20.0f;
    static constexpr int32_t kPointNum = 60;
    /// Angle step of DrawCircle, in radians.
    static constexpr float kCircleStep = 0.1f;

    /// Debug rays in the default colour, for one frame.
    static void DrawArrow(engine::Vector3 pos, engine::Vector3 direction, float arrowHeadLength = kArrowHeadLength,
                          float arrowHeadAngle = kArrowHeadAngle);
    static void DrawArrow(engine::Vector3 pos, engine::Vector3 direction, engine::Color color,
                          float arrowHeadLength = kArrowHeadLength, float arrowHeadAngle = kArrowHeadAngle);
    static void DrawArrow(engine::Vector3 pos, engine::Vector3 direction, float duration, engine::Color color,
                          float arrowHeadLength = kArrowHeadLength, float arrowHeadAngle = kArrowHeadAngle);
    /// Overlay rays in the overlay colour of the moment.
    static void DrawArrowGizmo(engine::Vector3 pos, engine::Vector3 direction, float arrowHeadLength = kArrowHeadLength,
                               float arrowHeadAngle = kArrowHeadAngle);
    /// Sets the overlay colour, then draws as above.
    static void DrawArrowGizmo(engine::Vector3 pos, engine::Vector3 direction, engine::Color color,
                               float arrowHeadLength = kArrowHeadLength, float arrowHeadAngle = kArrowHeadAngle);
    /// A circle in the horizontal plane in steps of 0.1 radian, debug lines for one frame.
    static void DrawCircle(engine::Vector3 center, float radius);
    /// A circle in the horizontal plane in `pointNum` steps, overlay lines.
    static void DrawCircleGizmo(engine::Vector3 center, float radius, int32_t pointNum = kPointNum);
    /// Two radii and the arc between them in the horizontal plane, angles measured from the forward (z) axis
    /// towards the right (x) axis; `resolution` pieces, overlay arrows instead of lines when `arrow`.
    static void DrawArcGizmo(engine::Vector3 center, float radius, float angle1, float angle2, int32_t resolution,
                             bool arrow);

private:
    /// The two head directions of an arrow along `direction`: the + side, then the - side.
    static void HeadDirections(engine::Vector3 direction, float arrowHeadAngle, engine::Vector3& plus,
                               engine::Vector3& minus);
};

} // namespace Sorvane::DebugUtils
