#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Engine.h"

namespace engine {

enum class DebugLineLayer : int32_t {
    /// Lines with their own colour and lifetime, seen in development views.
    World = 0,
    /// Overlay lines in the overlay colour of the moment, for this frame only.
    Overlay = 1,
};

/// One segment to draw, in world units.
struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color;
    DebugLineLayer layer = DebugLineLayer::World;
    /// Seconds it was asked to stay; 0 means the frame it was drawn in.
    float duration = 0;
    /// The real-time clock when it was drawn.
    double drawnAt = 0;
};

/// Debug lines kept for a renderer to draw and for tests to read. A line drawn in a frame stays in the list
/// until the start of the first later frame at which its duration has passed, on real (unscaled) time so that
/// lines still expire while the game is paused. Draw before the render phase for the line to be seen.
class DebugDraw : public EngineService {
public:
    static constexpr float DefaultArrowHeadLength = 0.25f;
    static constexpr float DefaultArrowHeadAngle = 20.0f;
    static constexpr int32_t DefaultCircleSegments = 32;

    explicit DebugDraw(Engine& engine);
    static DebugDraw& Current() { return Engine::Current().GetService<DebugDraw>(); }

    void DrawLine(Vector3 start, Vector3 end, Color color = Color::white(), float duration = 0);
    /// A line from `start` to `start + direction`.
    void DrawRay(Vector3 start, Vector3 direction, Color color = Color::white(), float duration = 0);
    /// The shaft as a ray, then two head rays from the tip, turned back by 180 + and 180 - `headAngle` degrees
    /// about the up axis of the shaft's look rotation (the + side first).
    void DrawArrow(Vector3 position, Vector3 direction, Color color = Color::white(), float duration = 0,
                   float headLength = DefaultArrowHeadLength, float headAngle = DefaultArrowHeadAngle);
    /// `segments` chords of the circle around `center` in the plane across `normal`, starting on the plane's
    /// first axis (world x for an up normal) and turning towards its second (world z for an up normal).
    void DrawWireCircle(Vector3 center, Vector3 normal, float radius, Color color = Color::white(), float duration = 0,
                        int32_t segments = DefaultCircleSegments);

    Color OverlayColor() const { return overlayColor_; }
    void SetOverlayColor(Color color) { overlayColor_ = color; }
    void DrawOverlayLine(Vector3 start, Vector3 end);
    void DrawOverlayRay(Vector3 start, Vector3 direction);
    void DrawOverlayArrow(Vector3 position, Vector3 direction, float headLength = DefaultArrowHeadLength,
                          float headAngle = DefaultArrowHeadAngle);

    /// Every line of both layers, in drawing order.
    const std::vector<DebugLine>& Lines() const { return lines_; }
    std::vector<DebugLine> LinesOn(DebugLineLayer layer) const;
    void Clear() { lines_.clear(); }

private:
    void Add(DebugLineLayer layer, Vector3 start, Vector3 end, Color color, float duration);
    void AddArrow(DebugLineLayer layer, Vector3 position, Vector3 direction, Color color, float duration,
                  float headLength, float headAngle);
    void DropExpired();

    Engine& engine_;
    std::vector<DebugLine> lines_;
    Color overlayColor_ = Color::white();
};

} // namespace engine
