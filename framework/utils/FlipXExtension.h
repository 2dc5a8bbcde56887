#pragma once

namespace engine {
class BoxCollider2D;
class PolygonCollider2D;
class Transform;
} // namespace engine

namespace Sorvane::Utils {

struct HingeJoint;
struct WheelJoint;

/// Mirrors parts of an object across its local x = 0 line.
class FlipXExtension {
public:
    FlipXExtension() = delete;

    /// Negates the x of every point of every path.
    static void FlipX(engine::PolygonCollider2D& collider);
    /// Negates the x of the offset.
    static void FlipX(engine::BoxCollider2D& collider);
    /// Negates the motor speed, so it turns the mirrored way.
    static void FlipX(HingeJoint& joint);
    static void FlipX(WheelJoint& joint);
    /// Negates the local x position and mirrors the local rotation: (x, y, z, w) becomes (x, -y, -z, w), so a
    /// turn of a degrees about z becomes one of -a.
    static void FlipX(engine::Transform& transform);
};

} // namespace Sorvane::Utils
