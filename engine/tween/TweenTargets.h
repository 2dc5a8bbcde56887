#pragma once
#include <concepts>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine {

// What the shortcut tweens need of the components they animate. Each is an engine component, so a
// tween can hold a checked handle to it and be owned by it.

/// A rectangle transform's anchored position.
template <class T>
concept AnchoredPositionTarget = std::derived_from<T, Component> && requires(T& t, const T& c, Vector2 v) {
    { c.AnchoredPosition() } -> std::convertible_to<Vector2>;
    t.SetAnchoredPosition(v);
};

/// A rectangle transform's anchored position with depth.
template <class T>
concept AnchoredPosition3DTarget = std::derived_from<T, Component> && requires(T& t, const T& c, Vector3 v) {
    { c.AnchoredPosition3D() } -> std::convertible_to<Vector3>;
    t.SetAnchoredPosition3D(v);
};

/// A rectangle transform's size delta.
template <class T>
concept SizeDeltaTarget = std::derived_from<T, Component> && requires(T& t, const T& c, Vector2 v) {
    { c.SizeDelta() } -> std::convertible_to<Vector2>;
    t.SetSizeDelta(v);
};

/// A canvas group's alpha.
template <class T>
concept AlphaTarget = std::derived_from<T, Component> && requires(T& t, const T& c, float a) {
    { c.Alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};

/// The colour of an image or a sprite renderer.
template <class T>
concept ColorTarget = std::derived_from<T, Component> && requires(T& t, const T& c, Color color) {
    { c.GetColor() } -> std::convertible_to<Color>;
    t.SetColor(color);
};

/// A slider's value.
template <class T>
concept ValueTarget = std::derived_from<T, Component> && requires(T& t, const T& c, float v) {
    { c.Value() } -> std::convertible_to<float>;
    t.SetValue(v);
};

/// A text component's text.
template <class T>
concept TextTarget = std::derived_from<T, Component> && requires(T& t, const T& c, std::string s) {
    { c.GetText() } -> std::convertible_to<const std::string&>;
    t.SetText(std::move(s));
};

} // namespace engine
