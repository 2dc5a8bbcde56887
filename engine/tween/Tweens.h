#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/base/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tracks.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenTargets.h"

/// Shortcuts for making and stopping tweens on the current engine.
///
/// Every tween starts from the value its target has at its first step (its clock's first update in a
/// frame after the one it was made in), eases with kDefaultEase unless told otherwise, plays once on
/// scaled time, and is owned by the component it animates, so `Tweens::Kill(rect)` stops "the tweens of
/// rect". A tween whose target is destroyed ends silently; tweens keep running on inactive objects.
///
/// ```
/// Tweens::Move(card, {0, 2, 0}, 0.5f).SetEase(Ease::OutQuad).OnComplete([] { ... });
/// Tweens::AnchorPosX(rect, 400, 0.3f);                    // later: Tweens::Kill(rect);
/// Tweens::Typewriter(label, "<b>Hi</b> there", 0.06f * Utf16Length("<b>Hi</b> there"));
/// co_await Tweens::Scale(logo, 1.1f, 0.5f).WaitForCompletion();
/// ```
namespace engine::Tweens {

// --- Transforms -----------------------------------------------------------------------------------

/// World position.
Tween Move(Transform& target, Vector3 position, float duration);
/// World x alone; the other axes stay free for other tweens.
Tween MoveX(Transform& target, float x, float duration);
Tween MoveY(Transform& target, float y, float duration);
Tween LocalMove(Transform& target, Vector3 position, float duration);
Tween LocalMoveX(Transform& target, float x, float duration);
Tween LocalMoveY(Transform& target, float y, float duration);
Tween Scale(Transform& target, Vector3 scale, float duration);
/// The same scale on every axis.
Tween Scale(Transform& target, float scale, float duration);
/// Local rotation to Euler angles in degrees, turning the shorter way round.
Tween LocalRotate(Transform& target, Vector3 eulerDegrees, float duration);

// --- Interface components -------------------------------------------------------------------------

template <AnchoredPositionTarget T> Tween AnchorPos(T& rect, Vector2 position, float duration) {
    return TweenManager::Get().Create(
        detail::PropertyTrack<T, detail::AnchoredPositionProperty<T>>{Ref<T>(rect), position}, duration, rect.Id());
}
template <AnchoredPositionTarget T> Tween AnchorPosX(T& rect, float x, float duration) {
    return TweenManager::Get().Create(detail::PropertyTrack<T, detail::AnchoredAxisProperty<T, 0>>{Ref<T>(rect), x},
                                      duration, rect.Id());
}
template <AnchoredPositionTarget T> Tween AnchorPosY(T& rect, float y, float duration) {
    return TweenManager::Get().Create(detail::PropertyTrack<T, detail::AnchoredAxisProperty<T, 1>>{Ref<T>(rect), y},
                                      duration, rect.Id());
}
template <AnchoredPosition3DTarget T> Tween AnchorPos3D(T& rect, Vector3 position, float duration) {
    return TweenManager::Get().Create(
        detail::PropertyTrack<T, detail::AnchoredPosition3DProperty<T>>{Ref<T>(rect), position}, duration, rect.Id());
}
template <SizeDeltaTarget T> Tween SizeDelta(T& rect, Vector2 size, float duration) {
    return TweenManager::Get().Create(detail::PropertyTrack<T, detail::SizeDeltaProperty<T>>{Ref<T>(rect), size},
                                      duration, rect.Id());
}
/// A canvas group's alpha.
template <AlphaTarget T> Tween Fade(T& group, float alpha, float duration) {
    return TweenManager::Get().Create(detail::PropertyTrack<T, detail::AlphaProperty<T>>{Ref<T>(group), alpha},
                                      duration, group.Id());
}
/// The alpha of an image's or a sprite renderer's colour; red, green and blue are kept.
template <ColorTarget T>
requires(!AlphaTarget<T>) Tween Fade(T& graphic, float alpha, float duration) {
    return TweenManager::Get().Create(detail::PropertyTrack<T, detail::ColorAlphaProperty<T>>{Ref<T>(graphic), alpha},
                                      duration, graphic.Id());
}
/// The colour of an image or a sprite renderer.
template <ColorTarget T> Tween Tint(T& graphic, Color color, float duration) {
    return TweenManager::Get().Create(detail::PropertyTrack<T, detail::ColorProperty<T>>{Ref<T>(graphic), color},
                                      duration, graphic.Id());
}
/// A slider's value.
template <ValueTarget T> Tween Value(T& slider, float value, float duration) {
    return TweenManager::Get().Create(detail::PropertyTrack<T, detail::ValueProperty<T>>{Ref<T>(slider), value},
                                      duration, slider.Id());
}
/// Types `text` into the component from empty. With `richText`, tags take their length in typing time
/// but appear whole. Lengths are UTF-16 code units, as the duration of a typing speed is reckoned.
template <TextTarget T> Tween Typewriter(T& label, std::string text, float duration, bool richText = true) {
    return TweenManager::Get().Create(
        detail::TypewriterTrack<T>{Ref<T>(label), TypewriterScript(std::move(text), richText)}, duration, label.Id());
}

// --- Values and calls -----------------------------------------------------------------------------

/// Any value (float, double, Vector2, Vector3, Color, Quaternion) through a getter and a setter, for
/// instance lambdas; no owner unless SetOwner gives one.
template <class Get, class Set, class V> Tween To(Get getter, Set setter, V end, float duration) {
    using Value = std::decay_t<decltype(getter())>;
    return TweenManager::Get().Create(
        detail::AccessorTrack<Value, Get, Set>{std::move(getter), std::move(setter), static_cast<Value>(end)},
        duration);
}
/// A float from `from` to `to`, handed to `onStep` at every step.
template <class OnStep> Tween Float(float from, float to, float duration, OnStep onStep) {
    return TweenManager::Get().Create(detail::FloatTrack<OnStep>{std::move(onStep), from, to}, duration);
}
/// Counts from `from` to `to`, handing `onStep` the whole number reached at every step.
template <class OnStep> Tween Count(int32_t from, int32_t to, float duration, OnStep onStep) {
    return TweenManager::Get().Create(detail::CountTrack<OnStep>{std::move(onStep), from, to}, duration);
}
/// Calls `callback` after `seconds`; a tween, so killing all tweens ends it too.
Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = false);
Sequence NewSequence();

// --- Control --------------------------------------------------------------------------------------

/// Kills the tweens owned by `owner`. Without `complete` they stop where they stand and no callback
/// runs; with it their end values are applied and their completions run once. Returns how many.
int32_t Kill(const Object& owner, bool complete = false);
/// Kills the tweens tagged with the text id.
int32_t Kill(std::string_view id, bool complete = false);
int32_t KillAll(bool complete = false);
bool IsTweening(const Object& owner);
bool IsTweening(std::string_view id);
/// Advances the manual-mode tweens.
void ManualUpdate(float scaledDelta, float unscaledDelta);

} // namespace engine::Tweens
