/*
 * Runs one looping scale tween owned by the component: enabling starts it through DoScale, while
 * disabling or cleaning up kills it by owner.
 */
#include "framework/common/PulseAnimation.h"

#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace Sorvane::Common {

void PulseAnimation::DoEnable() {
    if (randomStart) {
        duration = engine::Engine::Current().GetRandom().Range(kRandomMin, kRandomMax);
    }
    // Taken only once: a later enabling may find the object stopped in mid-pulse, and pulsing from
    // that scale would make its size drift.
    if (!setScale) {
        originalScale = GetTransform().LocalScale();
        setScale = true;
    }
    DoScale();
}

void PulseAnimation::DoDisable() {
    engine::Tweens::Kill(*this);
}

void PulseAnimation::CleanUp() {
    engine::Tweens::Kill(*this);
}

void PulseAnimation::DoScale() {
    engine::Tweens::Kill(*this);
    engine::Transform& t = GetTransform();
    t.SetLocalScale(originalScale);
    // With the defaults, a local scale of 1 grows to 1.2 in 0.2 seconds and returns in another
    // 0.2.
    engine::Tweens::Scale(t, originalScale * scale, duration)
        .SetEase(ease)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetOwner(*this);
}

} // namespace Sorvane::Common
