/*
 * Turns debug shapes into plain line segments and keeps them in one list for a renderer to read;
 * nothing is rendered here. Rays, arrows and circles all end up in Add, which stamps each segment
 * with the unscaled clock. A hook on the scene activation phase removes the segments whose time
 * has run out, so during a frame the list holds what that frame has drawn so far plus older lines
 * still within their duration.
 */
#include "engine/debug/DebugDraw.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

DebugDraw::DebugDraw(Engine& engine) : engine_(engine) {
    // First hook of a frame: what the last frame drew was rendered, and nothing of this frame is drawn yet.
    engine.AddPhaseHook(FramePhase::SceneActivation, [this] { DropExpired(); });
}

void DebugDraw::Add(DebugLineLayer layer, Vector3 start, Vector3 end, Color color, float duration) {
    DebugLine line;
    line.start = start;
    line.end = end;
    line.color = color;
    line.layer = layer;
    // A negative or NaN duration fails the comparison and becomes 0. A NaN kept here would make
    // the expiry test false forever, and the line would never leave the list.
    line.duration = duration > 0 ? duration : 0;
    line.drawnAt = engine_.UnscaledTime();
    lines_.push_back(line);
}

void DebugDraw::DropExpired() {
    double now = engine_.UnscaledTime();
    // A line drawn at 10.0 for 0.5 seconds goes at the first hook where the clock reads 10.5 or
    // more. With duration 0 the test already holds at 10.0, so the line lasts for one frame.
    std::erase_if(lines_,
                  [&](const DebugLine& line) { return now >= line.drawnAt + static_cast<double>(line.duration); });
}

void DebugDraw::DrawLine(Vector3 start, Vector3 end, Color color, float duration) {
    Add(DebugLineLayer::World, start, end, color, duration);
}

void DebugDraw::DrawRay(Vector3 start, Vector3 direction, Color color, float duration) {
    Add(DebugLineLayer::World, start, start + direction, color, duration);
}

void DebugDraw::AddArrow(DebugLineLayer layer, Vector3 position, Vector3 direction, Color color, float duration,
                         float headLength, float headAngle) {
    Add(layer, position, position + direction, color, duration);
    Quaternion look = Quaternion::LookRotation(direction);
    Vector3 tip = position + direction;
    for (float turn : {180.0f + headAngle, 180.0f - headAngle}) {
        // Read from right to left: forward is first turned about the local up axis, then carried
        // into the shaft's frame. The default 20 degrees gives turns of 200 and 160, one on each
        // side of straight back.
        Vector3 head = look * Quaternion::Euler(0, turn, 0) * Vector3::forward();
        Add(layer, tip, tip + head * headLength, color, duration);
    }
}

void DebugDraw::DrawArrow(Vector3 position, Vector3 direction, Color color, float duration, float headLength,
                          float headAngle) {
    AddArrow(DebugLineLayer::World, position, direction, color, duration, headLength, headAngle);
}

void DebugDraw::DrawWireCircle(Vector3 center, Vector3 normal, float radius, Color color, float duration,
                               int32_t segments) {
    if (segments < 1) {
        return;
    }
    Vector3 n = normal.Normalized();
    if (n.SqrMagnitude() < 1e-12f) {
        n = Vector3::up();
    }
    // The plane's first axis: world x projected onto the plane, or world z when the normal is near x.
    Vector3 reference = std::fabs(n.x) < 0.9f ? Vector3::right() : Vector3::forward();
    // Subtracting the part along the normal leaves a vector in the plane. The choice of reference
    // keeps it from being nearly parallel to n, where almost nothing would be left to normalise.
    Vector3 u = (reference - n * Vector3::Dot(reference, n)).Normalized();
    Vector3 v = Vector3::Cross(u, n);
    auto point = [&](int32_t i) {
        float angle = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        return center + (u * std::cos(angle) + v * std::sin(angle)) * radius;
    };
    Vector3 first = point(0);
    Vector3 previous = first;
    for (int32_t i = 1; i <= segments; ++i) {
        // The last chord ends on the stored first point, because the sine and cosine of a rounded
        // full turn need not land on it exactly.
        Vector3 next = i == segments ? first : point(i);
        Add(DebugLineLayer::World, previous, next, color, duration);
        previous = next;
    }
}

void DebugDraw::DrawOverlayLine(Vector3 start, Vector3 end) {
    Add(DebugLineLayer::Overlay, start, end, overlayColor_, 0);
}

void DebugDraw::DrawOverlayRay(Vector3 start, Vector3 direction) {
    Add(DebugLineLayer::Overlay, start, start + direction, overlayColor_, 0);
}

void DebugDraw::DrawOverlayArrow(Vector3 position, Vector3 direction, float headLength, float headAngle) {
    AddArrow(DebugLineLayer::Overlay, position, direction, overlayColor_, 0, headLength, headAngle);
}

std::vector<DebugLine> DebugDraw::LinesOn(DebugLineLayer layer) const {
    std::vector<DebugLine> out;
    std::copy_if(lines_.begin(), lines_.end(), std::back_inserter(out),
                 [layer](const DebugLine& line) { return line.layer == layer; });
    return out;
}

} // namespace engine
