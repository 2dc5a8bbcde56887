#include "engine/base/Random.h"

#include <cmath>

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Points are drawn on a grid of odd integers in (-2^24, 2^24) so that the inside test is exact integer arithmetic
// and the division by 2^24 that turns them into floats is exact too.
constexpr int64_t kGridScale = int64_t{1} << 24;
constexpr int64_t kGridRadiusSquared = kGridScale * kGridScale;
constexpr float kGridToUnit = 1.0f / static_cast<float>(kGridScale);

} // namespace

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix64(x);
    uint64_t b = SplitMix64(x);
    state_ = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
              static_cast<uint32_t>(b >> 32)};
    // The all-zero state is the generator's one fixed point.
    if (state_[0] == 0 && state_[1] == 0 && state_[2] == 0 && state_[3] == 0) {
        state_[0] = 1;
    }
}

uint32_t Random::NextUInt32() {
    // xoshiro128** 1.1 (Blackman and Vigna).
    const uint32_t result = Rotl(state_[1] * 5, 7) * 9;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 11);
    return result;
}

// Unbiased draw in [0, bound) by Lemire's multiply-and-reject; bound must be positive.
uint32_t Random::Below(uint32_t bound) {
    uint64_t m = uint64_t{NextUInt32()} * bound;
    auto low = static_cast<uint32_t>(m);
    if (low < bound) {
        const uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            m = uint64_t{NextUInt32()} * bound;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (min == max) {
        return min;
    }
    // The span of two int32 values always fits in uint32.
    if (min < max) {
        const auto span = static_cast<uint32_t>(int64_t{max} - int64_t{min});
        return static_cast<int32_t>(int64_t{min} + Below(span));
    }
    const auto span = static_cast<uint32_t>(int64_t{min} - int64_t{max});
    return static_cast<int32_t>(int64_t{min} - Below(span));
}

float Random::Value() {
    // 24 bits fill a float's significand; dividing by 2^24 - 1 (exact in float) reaches 1 itself.
    return static_cast<float>(NextUInt32() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
    // In double the span of any two floats is finite, and one fused operation is rounded once everywhere, whereas a
    // compiler may or may not contract a * b + c.
    const double span = static_cast<double>(max) - static_cast<double>(min);
    const auto v = static_cast<float>(std::fma(span, static_cast<double>(Value()), static_cast<double>(min)));
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

int32_t Random::UnitCoordinate() {
    const auto k = static_cast<int64_t>(NextUInt32() >> 8);
    return static_cast<int32_t>(2 * k + 1 - kGridScale);
}

Vector2 Random::InsideUnitCircle() {
    // Rejection keeps the disc uniform without sin/cos, whose last bits differ between maths libraries.
    for (;;) {
        const int64_t x = UnitCoordinate();
        const int64_t y = UnitCoordinate();
        if (x * x + y * y < kGridRadiusSquared) {
            return {static_cast<float>(x) * kGridToUnit, static_cast<float>(y) * kGridToUnit};
        }
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const int64_t x = UnitCoordinate();
        const int64_t y = UnitCoordinate();
        const int64_t z = UnitCoordinate();
        if (x * x + y * y + z * z < kGridRadiusSquared) {
            return {static_cast<float>(x) * kGridToUnit, static_cast<float>(y) * kGridToUnit,
                    static_cast<float>(z) * kGridToUnit};
        }
    }
}

Vector3 Random::OnUnitSphere() {
    // Directions of a uniform point in a spherical shell are uniform; the inner cut keeps normalising well
    // conditioned. sqrt and division are exactly rounded by IEEE 754, so this stays reproducible.
    constexpr int64_t kInnerRadiusSquared = kGridRadiusSquared / 256;
    for (;;) {
        const int64_t x = UnitCoordinate();
        const int64_t y = UnitCoordinate();
        const int64_t z = UnitCoordinate();
        const int64_t r2 = x * x + y * y + z * z;
        if (r2 < kGridRadiusSquared && r2 >= kInnerRadiusSquared) {
            const double length = std::sqrt(static_cast<double>(r2));
            return {static_cast<float>(static_cast<double>(x) / length),
                    static_cast<float>(static_cast<double>(y) / length),
                    static_cast<float>(static_cast<double>(z) / length)};
        }
    }
}

std::array<uint8_t, 16> Random::NewGuidBytes() {
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t word = NextUInt32();
        for (size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<uint8_t>(word >> (8 * j));
        }
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return bytes;
}

std::string Random::NewGuid() {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto bytes = NewGuidBytes();
    std::string text;
    text.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace engine
