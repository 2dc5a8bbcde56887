#pragma once
#include "engine/base/Math.h"

namespace engine {

/// A 2D affine transform, the top two rows of a 3x3 matrix:
/// x' = m00 x + m01 y + m02, y' = m10 x + m11 y + m12. With y up, a positive rotation turns counter-clockwise.
struct Affine2D {
    float m00 = 1, m01 = 0, m02 = 0;
    float m10 = 0, m11 = 1, m12 = 0;

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translation(float x, float y) { return {1, 0, x, 0, 1, y}; }
    static constexpr Affine2D Translation(Vector2 t) { return Translation(t.x, t.y); }
    static constexpr Affine2D Scale(float sx, float sy) { return {sx, 0, 0, 0, sy, 0}; }
    /// Exact for whole multiples of 90 degrees.
    static Affine2D Rotation(float degrees);
    /// The x, y and translation part of a 4x4 transform, for mapping world points to pixels.
    static Affine2D FromMatrix(const Matrix4x4& m) {
        return {m.at(0, 0), m.at(0, 1), m.at(0, 3), m.at(1, 0), m.at(1, 1), m.at(1, 3)};
    }

    constexpr Vector2 Apply(Vector2 p) const { return {m00 * p.x + m01 * p.y + m02, m10 * p.x + m11 * p.y + m12}; }
    /// Maps a direction: no translation.
    constexpr Vector2 ApplyVector(Vector2 v) const { return {m00 * v.x + m01 * v.y, m10 * v.x + m11 * v.y}; }
    constexpr float Determinant() const { return m00 * m11 - m01 * m10; }
    /// The inverse; a transform that cannot be inverted (determinant 0) gives all zeros.
    Affine2D Inverse() const;
    /// True when the transform keeps axes (no rotation or shear).
    constexpr bool IsAxisAligned() const { return m01 == 0 && m10 == 0; }

    /// `outer * inner` applies inner first.
    friend constexpr Affine2D operator*(const Affine2D& a, const Affine2D& b) {
        return {a.m00 * b.m00 + a.m01 * b.m10, a.m00 * b.m01 + a.m01 * b.m11, a.m00 * b.m02 + a.m01 * b.m12 + a.m02,
                a.m10 * b.m00 + a.m11 * b.m10, a.m10 * b.m01 + a.m11 * b.m11, a.m10 * b.m02 + a.m11 * b.m12 + a.m12};
    }
    friend constexpr bool operator==(const Affine2D&, const Affine2D&) = default;
};

} // namespace engine
