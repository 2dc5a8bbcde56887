/*
 * Builds rotations and inverses of affine transforms, calculating in double and rounding to float
 * at the end, except for quarter turns, which come from a table.
 */
#include "engine/render/Affine2D.h"

#include <cmath>

namespace engine {

Affine2D Affine2D::Rotation(float degrees) {
    float turns = degrees / 90.0f;
    float c, s;
    if (turns == std::floor(turns)) {
        // Quarter turns exactly, so that rotated pixel grids land on pixel centres.
        int q = static_cast<int>(std::fmod(turns, 4.0f));
        // fmod keeps the sign, so -90 degrees gives q = -1; adding 4 makes it index 3, cosine 0
        // and sine -1.
        q = (q + 4) % 4;
        static constexpr float kCos[4] = {1, 0, -1, 0};
        static constexpr float kSin[4] = {0, 1, 0, -1};
        c = kCos[q];
        s = kSin[q];
    } else {
        double r = static_cast<double>(degrees) * (3.14159265358979323846 / 180.0);
        c = static_cast<float>(std::cos(r));
        s = static_cast<float>(std::sin(r));
    }
    return {c, -s, 0, s, c, 0};
}

Affine2D Affine2D::Inverse() const {
    double det = static_cast<double>(m00) * m11 - static_cast<double>(m01) * m10;
    if (det == 0) {
        return {0, 0, 0, 0, 0, 0};
    }
    double i00 = m11 / det, i01 = -m01 / det, i10 = -m10 / det, i11 = m00 / det;
    // The old translation, run through the inverted linear part and negated: scale 2 with m02 = 6
    // gives i02 = -3.
    double i02 = -(i00 * m02 + i01 * m12), i12 = -(i10 * m02 + i11 * m12);
    return {static_cast<float>(i00), static_cast<float>(i01), static_cast<float>(i02),
            static_cast<float>(i10), static_cast<float>(i11), static_cast<float>(i12)};
}

} // namespace engine
