#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Math.h"

namespace engine {

/// The engine's seedable random stream: xoshiro128** seeded through splitmix64. Every result, floats included, is
/// computed from the integer stream with exactly rounded operations, so one seed gives the same sequence on every
/// machine and standard library.
class Random {
public:
    explicit Random(uint64_t seed);

    /// Restarts the stream: the same seed replays the same sequence.
    void Seed(uint64_t seed);

    uint32_t NextUInt32();

    /// Uniform in [min, max); Range(a, a) is a. With max < min the result lies in [max + 1, min], mirroring the
    /// ordinary case from the other end.
    int32_t Range(int32_t min, int32_t max);

    /// Uniform between min and max, both ends included; the bounds may come in either order.
    float Range(float min, float max);

    /// Uniform in [0, 1], both ends included, on a grid of 2^24 - 1 steps.
    float Value();

    /// Uniform in the disc of radius 1.
    Vector2 InsideUnitCircle();

    /// Uniform in the ball of radius 1.
    Vector3 InsideUnitSphere();

    /// Uniform direction of length 1.
    Vector3 OnUnitSphere();

    /// 16 random bytes with the version-4 and variant bits of a random GUID set.
    std::array<uint8_t, 16> NewGuidBytes();

    /// A random GUID in its usual text form: 32 lower-case hex digits grouped 8-4-4-4-12.
    std::string NewGuid();

private:
    uint32_t Below(uint32_t bound);
    int32_t UnitCoordinate();

    std::array<uint32_t, 4> state_{};
};

} // namespace engine
