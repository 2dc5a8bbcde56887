#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TypewriterScript.h"

// Bindings: what a tween animates. Each is a small value type with `bool Begin()` (records the start
// values; false when the target is gone) and `bool Apply(float eased)` (sets the blend of start and end).
// The update loop calls them without indirection, so they are plain structs, not virtual classes.

namespace engine::detail {

inline float Blend(float a, float b, float t) {
    return a + (b - a) * t;
}
inline double Blend(double a, double b, float t) {
    return a + (b - a) * static_cast<double>(t);
}
inline Vector2 Blend(Vector2 a, Vector2 b, float t) {
    return Vector2::LerpUnclamped(a, b, t);
}
inline Vector3 Blend(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
inline Color Blend(Color a, Color b, float t) {
    return Color::LerpUnclamped(a, b, t);
}
/// Rotations turn the shorter way round; `t` may leave 0..1 (Back and Elastic overshoot).
Quaternion Blend(Quaternion a, Quaternion b, float t);

/// Any value, through a getter and a setter.
template <class Value, class Get, class Set> struct AccessorTrack {
    Get get;
    Set set;
    Value end;
    Value start{};
    bool Begin() {
        start = get();
        return true;
    }
    bool Apply(float eased) {
        set(Blend(start, end, eased));
        return true;
    }
};

/// One property of a component, read and written through `Property` (Get, Set and its Value type).
/// The component is resolved on every use.
template <class Target, class Property> struct PropertyTrack {
    using Value = typename Property::Value;
    Ref<Target> target;
    Value end;
    Value start{};
    bool Begin() {
        Target* t = target.Get();
        if (!t) {
            return false;
        }
        start = Property::Get(*t);
        return true;
    }
    bool Apply(float eased) {
        Target* t = target.Get();
        if (!t) {
            return false;
        }
        Property::Set(*t, Blend(start, end, eased));
        return true;
    }
};

/// A float from `from` to `to`, handed to a callback at every step.
template <class OnStep> struct FloatTrack {
    OnStep onStep;
    float from;
    float to;
    bool Begin() { return true; }
    bool Apply(float eased) {
        onStep(Blend(from, to, eased));
        return true;
    }
};

/// A whole number counted from `from` to `to`, handed to a callback at every step.
template <class OnStep> struct CountTrack {
    OnStep onStep;
    int32_t from;
    int32_t to;
    bool Begin() { return true; }
    bool Apply(float eased) {
        double v = static_cast<double>(from) + (static_cast<double>(to) - from) * static_cast<double>(eased);
        onStep(static_cast<int32_t>(std::lround(v)));
        return true;
    }
};

/// Types a text into a text component from empty; only changes are written.
template <class Target> struct TypewriterTrack {
    Ref<Target> target;
    TypewriterScript script;
    size_t shown = std::string::npos;
    bool Begin() { return target.Get() != nullptr; }
    bool Apply(float eased) {
        Target* t = target.Get();
        if (!t) {
            return false;
        }
        size_t bytes = script.VisibleBytesAt(eased);
        if (bytes != shown) {
            shown = bytes;
            t->SetText(script.Text().substr(0, bytes));
        }
        return true;
    }
};

// --- Properties ---------------------------------------------------------------------------------

template <class T> struct AnchoredPositionProperty {
    using Value = Vector2;
    static Vector2 Get(const T& t) { return t.AnchoredPosition(); }
    static void Set(T& t, Vector2 v) { t.SetAnchoredPosition(v); }
};
template <class T, int Axis> struct AnchoredAxisProperty {
    using Value = float;
    static float Get(const T& t) {
        Vector2 p = t.AnchoredPosition();
        return Axis == 0 ? p.x : p.y;
    }
    static void Set(T& t, float v) {
        Vector2 p = t.AnchoredPosition();
        (Axis == 0 ? p.x : p.y) = v;
        t.SetAnchoredPosition(p);
    }
};
template <class T> struct AnchoredPosition3DProperty {
    using Value = Vector3;
    static Vector3 Get(const T& t) { return t.AnchoredPosition3D(); }
    static void Set(T& t, Vector3 v) { t.SetAnchoredPosition3D(v); }
};
template <class T> struct SizeDeltaProperty {
    using Value = Vector2;
    static Vector2 Get(const T& t) { return t.SizeDelta(); }
    static void Set(T& t, Vector2 v) { t.SetSizeDelta(v); }
};
template <class T> struct AlphaProperty {
    using Value = float;
    static float Get(const T& t) { return t.Alpha(); }
    static void Set(T& t, float v) { t.SetAlpha(v); }
};
template <class T> struct ColorProperty {
    using Value = Color;
    static Color Get(const T& t) { return t.GetColor(); }
    static void Set(T& t, Color v) { t.SetColor(v); }
};
/// The alpha of a colour, its red, green and blue kept.
template <class T> struct ColorAlphaProperty {
    using Value = float;
    static float Get(const T& t) { return t.GetColor().a; }
    static void Set(T& t, float v) {
        Color c = t.GetColor();
        c.a = v;
        t.SetColor(c);
    }
};
template <class T> struct ValueProperty {
    using Value = float;
    static float Get(const T& t) { return t.Value(); }
    static void Set(T& t, float v) { t.SetValue(v); }
};

} // namespace engine::detail
