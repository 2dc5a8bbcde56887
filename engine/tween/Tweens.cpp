/*
 * Gives game code plain functions for animating a Transform, scheduling a call, and stopping or
 * querying tweens. Each transform shortcut picks a small property type with a static Get and Set,
 * and hands it with the end value to one shared template, which registers the tween with the
 * current engine's manager. Functions that make something create that manager on first use. The
 * stopping, querying and manual stepping ones only look it up, so without a manager they do
 * nothing and report zero or false.
 */
#include "engine/tween/Tweens.h"

#include <cmath>

namespace engine {

namespace detail {

// Spherical interpolation between two unit quaternions. For perpendicular ones (d = 0) at t = 0.5,
// theta is pi/2 and both weights are about 0.707, so the result keeps unit length where plain
// halves would shrink it.
Quaternion Blend(Quaternion a, Quaternion b, float t) {
    float d = Quaternion::Dot(a, b);
    // q and -q are the same rotation, so flipping b when the dot is negative takes the shorter
    // arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal inputs make sin(theta) approach zero, and rounding can push d above 1, where
    // acos gives NaN. A normalised straight blend avoids both divisions.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

namespace {

struct WorldPosition {
    using Value = Vector3;
    static Vector3 Get(const Transform& t) { return t.Position(); }
    static void Set(Transform& t, Vector3 v) { t.SetPosition(v); }
};
template <int Axis> struct WorldAxis {
    using Value = float;
    static float Get(const Transform& t) { return Axis == 0 ? t.Position().x : t.Position().y; }
    static void Set(Transform& t, float v) {
        // The position is read afresh at every step, so changes other tweens make to the remaining
        // axes survive.
        Vector3 p = t.Position();
        (Axis == 0 ? p.x : p.y) = v;
        t.SetPosition(p);
    }
};
struct LocalPosition {
    using Value = Vector3;
    static Vector3 Get(const Transform& t) { return t.LocalPosition(); }
    static void Set(Transform& t, Vector3 v) { t.SetLocalPosition(v); }
};
template <int Axis> struct LocalAxis {
    using Value = float;
    static float Get(const Transform& t) { return Axis == 0 ? t.LocalPosition().x : t.LocalPosition().y; }
    static void Set(Transform& t, float v) {
        Vector3 p = t.LocalPosition();
        (Axis == 0 ? p.x : p.y) = v;
        t.SetLocalPosition(p);
    }
};
struct LocalScale {
    using Value = Vector3;
    static Vector3 Get(const Transform& t) { return t.LocalScale(); }
    static void Set(Transform& t, Vector3 v) { t.SetLocalScale(v); }
};
struct LocalRotation {
    using Value = Quaternion;
    static Quaternion Get(const Transform& t) { return t.LocalRotation(); }
    static void Set(Transform& t, Quaternion q) { t.SetLocalRotation(q); }
};

// Each Property yields its own track type, and therefore its own pool. The target's id becomes the
// owner, which is what lets Kill and IsTweening find the tween by its Transform.
template <class Property> Tween TransformTween(Transform& target, typename Property::Value end, float duration) {
    return TweenManager::Get().Create(PropertyTrack<Transform, Property>{Ref<Transform>(target), end}, duration,
                                      target.Id());
}

} // namespace
} // namespace detail

namespace Tweens {

using namespace detail;

Tween Move(Transform& target, Vector3 position, float duration) {
    return TransformTween<WorldPosition>(target, position, duration);
}
Tween MoveX(Transform& target, float x, float duration) {
    return TransformTween<WorldAxis<0>>(target, x, duration);
}
Tween MoveY(Transform& target, float y, float duration) {
    return TransformTween<WorldAxis<1>>(target, y, duration);
}
Tween LocalMove(Transform& target, Vector3 position, float duration) {
    return TransformTween<LocalPosition>(target, position, duration);
}
Tween LocalMoveX(Transform& target, float x, float duration) {
    return TransformTween<LocalAxis<0>>(target, x, duration);
}
Tween LocalMoveY(Transform& target, float y, float duration) {
    return TransformTween<LocalAxis<1>>(target, y, duration);
}
Tween Scale(Transform& target, Vector3 scale, float duration) {
    return TransformTween<LocalScale>(target, scale, duration);
}
Tween Scale(Transform& target, float scale, float duration) {
    return TransformTween<LocalScale>(target, Vector3(scale, scale, scale), duration);
}
Tween LocalRotate(Transform& target, Vector3 eulerDegrees, float duration) {
    // Only the final orientation survives the conversion, not the number of turns: from no
    // rotation, 270 degrees about one axis plays as 90 the other way.
    return TransformTween<LocalRotation>(target, Quaternion::Euler(eulerDegrees), duration);
}

Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    // No owner is passed on here, unlike the transform shortcuts.
    return TweenManager::Get().CreateDelayedCall(seconds, std::move(callback), ignoreTimeScale);
}

Sequence NewSequence() {
    return TweenManager::Get().CreateSequence();
}

int32_t Kill(const Object& owner, bool complete) {
    TweenManager* m = TweenManager::Find();
    return m ? m->Kill(owner, complete) : 0;
}

int32_t Kill(std::string_view id, bool complete) {
    TweenManager* m = TweenManager::Find();
    return m ? m->Kill(id, complete) : 0;
}

int32_t KillAll(bool complete) {
    TweenManager* m = TweenManager::Find();
    return m ? m->KillAll(complete) : 0;
}

bool IsTweening(const Object& owner) {
    TweenManager* m = TweenManager::Find();
    return m && m->IsTweening(owner);
}

bool IsTweening(std::string_view id) {
    TweenManager* m = TweenManager::Find();
    return m && m->IsTweening(id);
}

void ManualUpdate(float scaledDelta, float unscaledDelta) {
    if (TweenManager* m = TweenManager::Find()) {
        m->ManualUpdate(scaledDelta, unscaledDelta);
    }
}

} // namespace Tweens
} // namespace engine
