/*
 * Defines the easing curves and evaluates them for a given progress. A caller that knows its curve
 * at compile time uses the templated EvaluateEase, which clamps progress and then runs the one
 * matching formula. A caller that holds the curve as a value uses the other overload, whose switch
 * picks the same template. The formulas themselves assume progress strictly inside 0..1 and rely
 * on that clamp for exact end values. Nothing here keeps state, so a result depends only on the
 * curve and the progress.
 */
#pragma once
#include <cmath>
#include <cstdint>

namespace engine {

/// Easing curves: map a tween's progress (0..1) to the blend between its start and end values.
enum class Ease : int32_t {
    // Values run on from 0 without gaps because ToString uses them as table indexes; inserting a
    // curve in the middle shifts every later one.
    Linear = 0,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Rests on InOutBounce staying the last enumerator: 30 + 1 = 31 curves. It also sizes the name
// table.
inline constexpr int32_t kEaseCount = static_cast<int32_t>(Ease::InOutBounce) + 1;

/// The ease a tween gets when none is set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The curve's name, e.g. "OutQuad".
const char* ToString(Ease ease);

namespace detail {

inline constexpr float kHalfPi = 1.57079632679f;
inline constexpr float kPi = 3.14159265359f;
// Sets how far the Back curves overshoot: with this value InBack dips to about -0.1 and OutBack
// peaks at about 1.1.
inline constexpr float kBack = 1.70158f;
inline constexpr float kBackInOut = kBack * 1.525f;
// Angle per unit of 10 * t, which makes one elastic swing last 0.3 of the progress.
inline constexpr float kElastic = 2.0f * kPi / 3.0f;
// Used with 20 * t, so one swing lasts 4.5 / 20 = 0.225 of the progress.
inline constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four arcs of one parabola, each shifted to its own centre and raised so that neighbours meet at
// 1. The second, for example, has its low point of 0.75 at t = 1.5 / 2.75 and reaches 7.5625 *
// (0.5 / 2.75)^2 + 0.75 = 1 at both ends.
inline float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) {
        return n * t * t;
    }
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

inline float Pow2(float x) {
    return std::exp2(x);
}

/// One curve's formula, for progress strictly between 0 and 1.
template <Ease E> [[gnu::always_inline]] inline float Curve(float t) {
    // The chain is resolved at compile time, so each instantiation keeps a single formula and no
    // test of the curve. A new curve needs a branch here as well as a case in the switch below.
    if constexpr (E == Ease::Linear) {
        return t;
    } else if constexpr (E == Ease::InSine) {
        return 1.0f - std::cos(t * kHalfPi);
    } else if constexpr (E == Ease::OutSine) {
        return std::sin(t * kHalfPi);
    } else if constexpr (E == Ease::InOutSine) {
        return 0.5f * (1.0f - std::cos(kPi * t));
    } else if constexpr (E == Ease::InQuad) {
        return t * t;
    } else if constexpr (E == Ease::OutQuad) {
        // Equals 1 - (1 - t)^2, the mirror of InQuad: t = 0.5 gives 0.75.
        return t * (2.0f - t);
    } else if constexpr (E == Ease::InOutQuad) {
        if (t < 0.5f) {
            return 2.0f * t * t;
        }
        // In the second half u falls from 1 to 0, so this part starts at 0.5, where the first half
        // ended, and rises to 1.
        float u = 2.0f - 2.0f * t;
        return 1.0f - 0.5f * u * u;
    } else if constexpr (E == Ease::InCubic) {
        return t * t * t;
    } else if constexpr (E == Ease::OutCubic) {
        float u = 1.0f - t;
        return 1.0f - u * u * u;
    } else if constexpr (E == Ease::InOutCubic) {
        if (t < 0.5f) {
            // The factor makes the halves meet: 4 * 0.5^3 = 0.5. The quartic and quintic forms
            // need 8 and 16 for the same reason.
            return 4.0f * t * t * t;
        }
        float u = 2.0f - 2.0f * t;
        return 1.0f - 0.5f * u * u * u;
    } else if constexpr (E == Ease::InQuart) {
        return t * t * t * t;
    } else if constexpr (E == Ease::OutQuart) {
        float u = 1.0f - t;
        return 1.0f - u * u * u * u;
    } else if constexpr (E == Ease::InOutQuart) {
        if (t < 0.5f) {
            return 8.0f * t * t * t * t;
        }
        float u = 2.0f - 2.0f * t;
        return 1.0f - 0.5f * u * u * u * u;
    } else if constexpr (E == Ease::InQuint) {
        return t * t * t * t * t;
    } else if constexpr (E == Ease::OutQuint) {
        float u = 1.0f - t;
        return 1.0f - u * u * u * u * u;
    } else if constexpr (E == Ease::InOutQuint) {
        if (t < 0.5f) {
            return 16.0f * t * t * t * t * t;
        }
        float u = 2.0f - 2.0f * t;
        return 1.0f - 0.5f * u * u * u * u * u;
    } else if constexpr (E == Ease::InExpo) {
        // Near t = 0 this approaches 2^-10, about 0.001, rather than 0; the clamp in EvaluateEase
        // supplies the exact start.
        return Pow2(10.0f * t - 10.0f);
    } else if constexpr (E == Ease::OutExpo) {
        return 1.0f - Pow2(-10.0f * t);
    } else if constexpr (E == Ease::InOutExpo) {
        return t < 0.5f ? 0.5f * Pow2(20.0f * t - 10.0f) : 1.0f - 0.5f * Pow2(10.0f - 20.0f * t);
    } else if constexpr (E == Ease::InCirc) {
        // Follows a quarter circle; t below 1 keeps the value under the root positive.
        return 1.0f - std::sqrt(1.0f - t * t);
    } else if constexpr (E == Ease::OutCirc) {
        float u = t - 1.0f;
        return std::sqrt(1.0f - u * u);
    } else if constexpr (E == Ease::InOutCirc) {
        if (t < 0.5f) {
            float u = 2.0f * t;
            return 0.5f * (1.0f - std::sqrt(1.0f - u * u));
        }
        float u = 2.0f - 2.0f * t;
        return 0.5f * (1.0f + std::sqrt(1.0f - u * u));
    } else if constexpr (E == Ease::InElastic) {
        // The growing power scales the swings up towards the end, where the sine's argument
        // reaches -0.75 * kElastic, a quarter turn back, and the result is 1.
        return -Pow2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    } else if constexpr (E == Ease::OutElastic) {
        return Pow2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    } else if constexpr (E == Ease::InOutElastic) {
        // The shift of 11.125 makes the sine -1 at t = 0.5, so both halves give 0.5 there.
        float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
        return t < 0.5f ? -0.5f * Pow2(20.0f * t - 10.0f) * s : 0.5f * Pow2(10.0f - 20.0f * t) * s + 1.0f;
    } else if constexpr (E == Ease::InBack) {
        // Negative until t passes kBack / (kBack + 1), about 0.63, which is the pull backwards
        // before the move.
        return t * t * ((kBack + 1.0f) * t - kBack);
    } else if constexpr (E == Ease::OutBack) {
        float u = t - 1.0f;
        return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
    } else if constexpr (E == Ease::InOutBack) {
        if (t < 0.5f) {
            float u = 2.0f * t;
            return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
        }
        // Here u runs from -1 to 0; at -1 the bracket is -1 + 2 = 1, so the half starts at 0.5.
        float u = 2.0f * t - 2.0f;
        return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    } else if constexpr (E == Ease::InBounce) {
        // OutBounce played backwards and upside down, so the small bounces come first.
        return 1.0f - OutBounce(1.0f - t);
    } else if constexpr (E == Ease::OutBounce) {
        return OutBounce(t);
    } else if constexpr (E == Ease::InOutBounce) {
        // Each half runs a whole bounce at double speed and half height, joining at 0.5.
        return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t)) : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    }
}

} // namespace detail

/// The curve's value at progress `t`, with the curve fixed at compile time (for loops over many tweens).
template <Ease E> [[gnu::always_inline]] inline float EvaluateEase(float t) {
    // Both ends return constants because several formulas only come close to 0 or 1 there.
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return detail::Curve<E>(t);
}

/// The curve's value at progress `t`. Progress outside 0..1 is clamped, so every curve starts at
/// exactly 0 and ends at exactly 1 (Back and Elastic overshoot only in between).
inline float EvaluateEase(Ease ease, float t) {
    // The curve is chosen once per call, then the compile-time version does the work. Without a
    // default label, compilers can warn about an enumerator that has no case.
    switch (ease) {
    case Ease::Linear:
        return EvaluateEase<Ease::Linear>(t);
    case Ease::InSine:
        return EvaluateEase<Ease::InSine>(t);
    case Ease::OutSine:
        return EvaluateEase<Ease::OutSine>(t);
    case Ease::InOutSine:
        return EvaluateEase<Ease::InOutSine>(t);
    case Ease::InQuad:
        return EvaluateEase<Ease::InQuad>(t);
    case Ease::OutQuad:
        return EvaluateEase<Ease::OutQuad>(t);
    case Ease::InOutQuad:
        return EvaluateEase<Ease::InOutQuad>(t);
    case Ease::InCubic:
        return EvaluateEase<Ease::InCubic>(t);
    case Ease::OutCubic:
        return EvaluateEase<Ease::OutCubic>(t);
    case Ease::InOutCubic:
        return EvaluateEase<Ease::InOutCubic>(t);
    case Ease::InQuart:
        return EvaluateEase<Ease::InQuart>(t);
    case Ease::OutQuart:
        return EvaluateEase<Ease::OutQuart>(t);
    case Ease::InOutQuart:
        return EvaluateEase<Ease::InOutQuart>(t);
    case Ease::InQuint:
        return EvaluateEase<Ease::InQuint>(t);
    case Ease::OutQuint:
        return EvaluateEase<Ease::OutQuint>(t);
    case Ease::InOutQuint:
        return EvaluateEase<Ease::InOutQuint>(t);
    case Ease::InExpo:
        return EvaluateEase<Ease::InExpo>(t);
    case Ease::OutExpo:
        return EvaluateEase<Ease::OutExpo>(t);
    case Ease::InOutExpo:
        return EvaluateEase<Ease::InOutExpo>(t);
    case Ease::InCirc:
        return EvaluateEase<Ease::InCirc>(t);
    case Ease::OutCirc:
        return EvaluateEase<Ease::OutCirc>(t);
    case Ease::InOutCirc:
        return EvaluateEase<Ease::InOutCirc>(t);
    case Ease::InElastic:
        return EvaluateEase<Ease::InElastic>(t);
    case Ease::OutElastic:
        return EvaluateEase<Ease::OutElastic>(t);
    case Ease::InOutElastic:
        return EvaluateEase<Ease::InOutElastic>(t);
    case Ease::InBack:
        return EvaluateEase<Ease::InBack>(t);
    case Ease::OutBack:
        return EvaluateEase<Ease::OutBack>(t);
    case Ease::InOutBack:
        return EvaluateEase<Ease::InOutBack>(t);
    case Ease::InBounce:
        return EvaluateEase<Ease::InBounce>(t);
    case Ease::OutBounce:
        return EvaluateEase<Ease::OutBounce>(t);
    case Ease::InOutBounce:
        return EvaluateEase<Ease::InOutBounce>(t);
    }
    // Reached only by a value that matches no case, such as an integer cast from outside the enum;
    // it then moves linearly.
    return EvaluateEase<Ease::Linear>(t);
}

} // namespace engine
