#pragma once
#include <array>

#include "engine/base/Math.h"

namespace Sorvane::Utils {

/// The engine's vector and quaternion as plain standard-library arrays, which is what the C++ standard
/// library has for numeric vectors: (x, y, z) and (x, y, z, w).
class MathExtension {
public:
    MathExtension() = delete;

    static std::array<float, 3> ToSysVector3(engine::Vector3 v) { return {v.x, v.y, v.z}; }
    static std::array<float, 4> ToSysQuaternion(engine::Quaternion q) { return {q.x, q.y, q.z, q.w}; }
};

} // namespace Sorvane::Utils
