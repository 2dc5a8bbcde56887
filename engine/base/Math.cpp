/*
 * Builds, blends and converts rotations, and composes and inverts affine transforms. Quaternions
 * are made from angles, an axis or a viewing direction; the vector product applies them, and TRS
 * uses that product to fill a matrix. The formulas for applying a rotation and reading back its
 * angles assume unit length, so the input should come from these builders or pass through
 * Normalized() first.
 */
#include "engine/base/Math.h"

namespace engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Rotation order z, x, y (y applied last), in degrees.
    float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f, hz = zDeg * Mathf::Deg2Rad * 0.5f;
    // Each factor turns about one axis and holds the sine and cosine of half the angle. A 90
    // degree turn about y gives (0, 0.7071, 0, 0.7071).
    Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    // In a product the right factor acts first, so swapping factors changes the result and breaks
    // the match with EulerAngles().
    return qy * qx * qz;
}

// The axis may have any length above 1e-5, since it is normalized first.
Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
    Vector3 n = axis.Normalized();
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    // Normalized() returns zero for a vector no longer than 1e-5, so this catches a forward
    // without a direction.
    if (f.SqrMagnitude() < 1e-12f) {
        return identity();
    }
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // When up is parallel to forward the cross product vanishes and gives no sideways axis.
    // Looking straight up with the default up, r becomes (1, 0, 0) and u becomes (0, 0, -1).
    if (r.SqrMagnitude() < 1e-12f) {
        r = Vector3::right();
    }
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch computes the component that is large enough to divide by, with s equal to four
    // times it. For a half turn about y the diagonal is -1, 1, -1 and the trace -1, so the m11
    // branch runs: s = 4 and y = 1, where the trace formula would divide by zero.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    // A near-zero quaternion has no rotation to keep, and dividing by n would blow up.
    if (n < 1e-12f) {
        return identity();
    }
    return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation. Flipping b when the dot is negative makes the blend take the
    // shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches zero and the weights below become unstable,
    // so a straight blend is used and brought back to unit length.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, and the cap keeps rounding from pushing acos
    // out of its domain. The dot is the cosine of half the angle: 0.7071 gives 45, doubled to 90
    // degrees.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): y * x * z order.
    float sinX = 2.0f * (w * x - y * z);
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // Within about 0.26 degrees of straight up or down, y and z turn about the same axis and can't
    // be told apart. z is set to 0 and y carries the whole turn.
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
    }
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        if (a < 0) {
            a += 360.0f;
        }
        // Adding 360 to a tiny negative angle can round to 360 itself, which lies outside the
        // promised range. -90 becomes 270, while -0.00001 becomes 0.
        if (a >= 360.0f - 1e-4f) {
            a = 0;
        }
        return a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

// Applies the rotation matrix equal to q, written out term by term. This holds only for a unit q.
Vector3 operator*(Quaternion q, Vector3 v) {
    float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    // Each column is where a scaled axis ends up, so a point is scaled, then rotated, then moved.
    // With no rotation, scale 2 and t = (1, 2, 3), the point (1, 1, 1) goes to (3, 4, 5).
    Vector3 cx = r * Vector3{s.x, 0, 0};
    Vector3 cy = r * Vector3{0, s.y, 0};
    Vector3 cz = r * Vector3{0, 0, s.z};
    out.m[0] = cx.x, out.m[1] = cx.y, out.m[2] = cx.z, out.m[3] = 0;
    out.m[4] = cy.x, out.m[5] = cy.y, out.m[6] = cy.z, out.m[7] = 0;
    out.m[8] = cz.x, out.m[9] = cz.y, out.m[10] = cz.z, out.m[11] = 0;
    out.m[12] = t.x, out.m[13] = t.y, out.m[14] = t.z, out.m[15] = 1;
    return out;
}

// The product applies b first, then a.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) {
                sum += a.at(r, k) * b.at(k, c);
            }
            out.at(r, c) = sum;
        }
    }
    return out;
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Affine inverse: invert the 3x3 part, then the translation.
    float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Matrix4x4 out;
    // A matrix that flattens space, such as one with a zero scale, has no inverse; the result is
    // then the identity.
    if (std::fabs(det) < 1e-20f) {
        return out;
    }
    float inv = 1.0f / det;
    out.at(0, 0) = (e * i - f * h) * inv;
    out.at(0, 1) = (c * h - b * i) * inv;
    out.at(0, 2) = (b * f - c * e) * inv;
    out.at(1, 0) = (f * g - d * i) * inv;
    out.at(1, 1) = (a * i - c * g) * inv;
    out.at(1, 2) = (c * d - a * f) * inv;
    out.at(2, 0) = (d * h - e * g) * inv;
    out.at(2, 1) = (b * g - a * h) * inv;
    out.at(2, 2) = (a * e - b * d) * inv;
    Vector3 t{at(0, 3), at(1, 3), at(2, 3)};
    // Undoing p' = A*p + t gives p = A⁻¹*p' - A⁻¹*t, so the inverted 3x3 part must be filled
    // before this call. Scale 2 with translation 4 inverts to scale 0.5 with translation -2.
    Vector3 it = out.MultiplyVector(t);
    out.at(0, 3) = -it.x;
    out.at(1, 3) = -it.y;
    out.at(2, 3) = -it.z;
    return out;
}

} // namespace engine
