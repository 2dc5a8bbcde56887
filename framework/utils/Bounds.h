#pragma once
#include <algorithm>

#include "engine/base/Math.h"

namespace Sorvane::Utils {

/// An axis-aligned box: its centre and half its size.
struct Bounds {
    engine::Vector3 center;
    engine::Vector3 extents;

    constexpr Bounds() = default;
    /// From the centre and the full size.
    constexpr Bounds(engine::Vector3 center_, engine::Vector3 size) : center(center_), extents(size * 0.5f) {}

    engine::Vector3 Size() const { return extents * 2.0f; }
    engine::Vector3 Min() const { return center - extents; }
    engine::Vector3 Max() const { return center + extents; }
    void SetMinMax(engine::Vector3 min, engine::Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    /// Grows the box to hold `other` as well.
    void Encapsulate(const Bounds& other) {
        const engine::Vector3 a = Min(), b = Max(), c = other.Min(), d = other.Max();
        SetMinMax({std::min(a.x, c.x), std::min(a.y, c.y), std::min(a.z, c.z)},
                  {std::max(b.x, d.x), std::max(b.y, d.y), std::max(b.z, d.z)});
    }
};

} // namespace Sorvane::Utils
