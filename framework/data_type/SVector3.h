#pragma once
#include "engine/base/Math.h"

namespace Sorvane::DataType {

/// A 3D vector the data file can store (engine vectors cannot be saved).
struct SVector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr SVector3() = default;
    constexpr explicit SVector3(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    constexpr operator engine::Vector3() const { return {x, y, z}; }
};

} // namespace Sorvane::DataType
