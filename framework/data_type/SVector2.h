#pragma once
#include "engine/base/Math.h"

namespace Sorvane::DataType {

/// A 2D vector the data file can store (engine vectors cannot be saved).
struct SVector2 {
    float x = 0;
    float y = 0;

    constexpr SVector2() = default;
    constexpr SVector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr explicit SVector2(engine::Vector2 v) : x(v.x), y(v.y) {}
    constexpr operator engine::Vector2() const { return {x, y}; }
};

} // namespace Sorvane::DataType
