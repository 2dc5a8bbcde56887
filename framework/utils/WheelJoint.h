#pragma once

namespace Sorvane::Utils {

/// The motor of a 2D wheel joint, as far as FlipXExtension needs it; the engine has no joints.
struct WheelJoint {
    /// Degrees per second.
    float motorSpeed = 0;
};

} // namespace Sorvane::Utils
