/*
 * Breaks arrows, circles and arcs into straight segments and hands each to the engine's current
 * DebugDraw, keeping no state of its own. The arrow overloads funnel into one worker for debug
 * rays and one for overlay rays, both taking their head from HeadDirections. Circles and arcs walk
 * an angle, join each point to the last, and draw a closing piece after the loop.
 */
#include "framework/debug_utils/SorvanerDraw.h"

#include <cmath>

#include "engine/debug/DebugDraw.h"

namespace Sorvane::DebugUtils {

namespace {
constexpr float kTwoPi = 2.0f * engine::Mathf::PI;

engine::DebugDraw& Lines() {
    return engine::DebugDraw::Current();
}

// Expects `plus` and `minus` as unit vectors, since `length` alone scales the head; the shaft is
// as long as `direction` itself.
void WorldArrow(engine::Vector3 pos, engine::Vector3 direction, engine::Vector3 plus, engine::Vector3 minus,
                engine::Color color, float duration, float length) {
    engine::Vector3 tip = pos + direction;
    Lines().DrawRay(pos, direction, color, duration);
    Lines().DrawRay(tip, plus * length, color, duration);
    Lines().DrawRay(tip, minus * length, color, duration);
}
} // namespace

void SorvanerDraw::HeadDirections(engine::Vector3 direction, float arrowHeadAngle, engine::Vector3& plus,
                                  engine::Vector3& minus) {
    engine::Quaternion look = engine::Quaternion::LookRotation(direction);
    // The yaw applies first, in the arrow's own frame, and `look` then turns the result into the
    // world. Yaws around 180 degrees point the arms back from the tip: for direction (0, 0, 1) and
    // 20 degrees, yaw 200 gives about (-0.34, 0, -0.94).
    plus = look * engine::Quaternion::Euler(0, 180 + arrowHeadAngle, 0) * engine::Vector3::forward();
    minus = look * engine::Quaternion::Euler(0, 180 - arrowHeadAngle, 0) * engine::Vector3::forward();
}

void SorvanerDraw::DrawArrow(engine::Vector3 pos, engine::Vector3 direction, float arrowHeadLength,
                             float arrowHeadAngle) {
    DrawArrow(pos, direction, engine::Color::white(), arrowHeadLength, arrowHeadAngle);
}

void SorvanerDraw::DrawArrow(engine::Vector3 pos, engine::Vector3 direction, engine::Color color, float arrowHeadLength,
                             float arrowHeadAngle) {
    DrawArrow(pos, direction, 0.0f, color, arrowHeadLength, arrowHeadAngle);
}

void SorvanerDraw::DrawArrow(engine::Vector3 pos, engine::Vector3 direction, float duration, engine::Color color,
                             float arrowHeadLength, float arrowHeadAngle) {
    engine::Vector3 plus, minus;
    HeadDirections(direction, arrowHeadAngle, plus, minus);
    WorldArrow(pos, direction, plus, minus, color, duration, arrowHeadLength);
}

void SorvanerDraw::DrawArrowGizmo(engine::Vector3 pos, engine::Vector3 direction, float arrowHeadLength,
                                  float arrowHeadAngle) {
    engine::Vector3 plus, minus;
    HeadDirections(direction, arrowHeadAngle, plus, minus);
    engine::Vector3 tip = pos + direction;
    Lines().DrawOverlayRay(pos, direction);
    Lines().DrawOverlayRay(tip, plus * arrowHeadLength);
    Lines().DrawOverlayRay(tip, minus * arrowHeadLength);
}

void SorvanerDraw::DrawArrowGizmo(engine::Vector3 pos, engine::Vector3 direction, engine::Color color,
                                  float arrowHeadLength, float arrowHeadAngle) {
    // Nothing here puts the former colour back, so later overlay drawing keeps this one until it
    // is set again.
    Lines().SetOverlayColor(color);
    DrawArrowGizmo(pos, direction, arrowHeadLength, arrowHeadAngle);
}

// The angle accumulates in single precision, as the segment count depends on it.
void SorvanerDraw::DrawCircle(engine::Vector3 center, float radius) {
    auto point = [&](float theta) {
        return center + engine::Vector3{std::cos(theta) * radius, 0, std::sin(theta) * radius};
    };
    engine::Vector3 start = point(0);
    engine::Vector3 last = start;
    for (float theta = kCircleStep; theta < kTwoPi; theta += kCircleStep) {
        engine::Vector3 next = point(theta);
        Lines().DrawLine(last, next);
        last = next;
    }
    // Closes the gap the fixed step leaves: 62 steps reach 6.2 of about 6.283 radians, so this
    // 63rd line is shorter than the others.
    Lines().DrawLine(last, start);
}

void SorvanerDraw::DrawCircleGizmo(engine::Vector3 center, float radius, int32_t pointNum) {
    // A negative step would never reach a full turn.
    if (pointNum <= 0) {
        return;
    }
    auto point = [&](float theta) {
        return center + engine::Vector3{std::cos(theta) * radius, 0, std::sin(theta) * radius};
    };
    float step = kTwoPi / static_cast<float>(pointNum);
    engine::Vector3 start = point(0);
    engine::Vector3 last = start;
    for (float theta = step; theta < kTwoPi; theta += step) {
        engine::Vector3 next = point(theta);
        Lines().DrawOverlayLine(last, next);
        last = next;
    }
    // The loop stops short of the full turn: with 4 points it draws three sides and this line the
    // fourth.
    Lines().DrawOverlayLine(last, start);
}

void SorvanerDraw::DrawArcGizmo(engine::Vector3 center, float radius, float angle1, float angle2, int32_t resolution,
                                bool arrow) {
    // Leaves before the radii are drawn, and keeps the division below from a zero divisor.
    if (resolution == 0) {
        return;
    }
    float a1 = angle1 * engine::Mathf::Deg2Rad;
    float a2 = angle2 * engine::Mathf::Deg2Rad;
    auto point = [&](float a) { return center + engine::Vector3{std::sin(a) * radius, 0, std::cos(a) * radius}; };
    auto piece = [&](engine::Vector3 from, engine::Vector3 to) {
        if (arrow) {
            DrawArrowGizmo(from, to - from, kArrowHeadLength, kArrowHeadAngle);
        } else {
            Lines().DrawOverlayLine(from, to);
        }
    };
    engine::Vector3 first = point(a1);
    engine::Vector3 end = point(a2);
    Lines().DrawOverlayLine(center, first);
    Lines().DrawOverlayLine(center, end);

    float step = (a2 - a1) / static_cast<float>(resolution);
    // Lets the arc run either way. Equal angles give a zero step, but the test is then false at
    // once, so the loop cannot spin.
    auto before = [&](float theta) { return a1 < a2 ? theta < a2 : theta > a2; };
    engine::Vector3 last = first;
    // A negative resolution steps away from a2 and would never arrive: only the closing piece is drawn.
    for (float theta = a1 + step; resolution > 0 && before(theta); theta += step) {
        engine::Vector3 next = point(theta);
        piece(last, next);
        last = next;
    }
    // Rounding can leave the last point almost on the end, too close to give an arrow a direction,
    // so a plain line closes the arc. The limit is a squared length: 0.00001 units.
    if (arrow && (end - last).SqrMagnitude() >= 1e-10f) {
        DrawArrowGizmo(last, end - last, kArrowHeadLength, kArrowHeadAngle);
    } else {
        Lines().DrawOverlayLine(last, end);
    }
}

} // namespace Sorvane::DebugUtils
