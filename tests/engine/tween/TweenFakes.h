#pragma once
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "tests/support/Fixture.h"

// Small stand-ins for the interface and rendering components the shortcut tweens target: only the
// members the shortcuts need.
namespace tweentest {

class FakeRect : public engine::Component {
public:
    engine::Vector2 AnchoredPosition() const { return {position.x, position.y}; }
    void SetAnchoredPosition(engine::Vector2 p) {
        position.x = p.x;
        position.y = p.y;
    }
    engine::Vector3 AnchoredPosition3D() const { return position; }
    void SetAnchoredPosition3D(engine::Vector3 p) { position = p; }
    engine::Vector2 SizeDelta() const { return size; }
    void SetSizeDelta(engine::Vector2 s) { size = s; }

    engine::Vector3 position;
    engine::Vector2 size;
};

class FakeCanvasGroup : public engine::Component {
public:
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    float alpha = 1;
};

class FakeImage : public engine::Component {
public:
    engine::Color GetColor() const { return color; }
    void SetColor(engine::Color c) { color = c; }
    engine::Color color = engine::Color::white();
};

class FakeSlider : public engine::Component {
public:
    float Value() const { return value; }
    void SetValue(float v) { value = v; }
    float value = 0;
};

/// Keeps every text it is given, in order.
class FakeText : public engine::Component {
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string t) {
        text = std::move(t);
        history.push_back(text);
    }
    std::string text;
    std::vector<std::string> history;
};

/// A fresh engine per test, with a helper to make objects.
class TweenTest : public testsupport::EngineTest {
protected:
    engine::GameObject& Make(const std::string& name = "Object") { return engine::GameObject::Create(name); }
    /// Frames of 1/60 s that make up `seconds`.
    static int FramesFor(double seconds) { return static_cast<int>(seconds * 60.0 + 0.5); }
};

/// Starts routines that wait for tweens and notes the frame each one resumed in.
class Waiter : public engine::Behaviour {
public:
    std::vector<int64_t> resumed;
    engine::Routine WaitFor(engine::Tween tween) {
        co_await tween.WaitForCompletion();
        resumed.push_back(engine::Time::FrameCount());
    }
};

inline float X(const engine::Transform& t) { return t.LocalPosition().x; }

} // namespace tweentest
