/*
 * Shared base for the user-interface tests: readable printing of vectors and rectangles, tolerant
 * comparison, builders for canvas trees and a pointer script. A test usually makes a canvas,
 * places rectangles or images under it in pixel coordinates, then presses, moves and releases. A
 * script step injects input and runs the frame that handles it, so its results can be checked as
 * soon as it returns.
 */
#pragma once
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "tests/support/Fixture.h"

namespace engine {
// Internal linkage: other suites may print these types their own way.
static inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
// GoogleTest finds these printers by argument-dependent lookup, so they have to live in the
// namespace of the types they print.
static inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
static inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "Rect(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
}
} // namespace engine

namespace uitest {

// Returns an assertion result instead of a bool, so EXPECT_TRUE shows both values on failure. The
// tolerance limits the straight-line distance between the points, not the difference per
// component.
inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-3f) {
    if (engine::Vector3::Distance(actual, expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                         << ") is not within " << tolerance << " of (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}
inline ::testing::AssertionResult Near(engine::Vector2 actual, engine::Vector2 expected, float tolerance = 1e-3f) {
    return Near(engine::Vector3(actual), engine::Vector3(expected), tolerance);
}
// Compares the four values one by one, so each may be off by the full tolerance. A NaN fails,
// since no comparison with it is true.
inline ::testing::AssertionResult Near(engine::Rect actual, engine::Rect expected, float tolerance = 1e-3f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.width - expected.width) <= tolerance &&
        std::fabs(actual.height - expected.height) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "Rect(" << actual.x << ", " << actual.y << ", " << actual.width << ", "
                                         << actual.height << ") is not Rect(" << expected.x << ", " << expected.y
                                         << ", " << expected.width << ", " << expected.height << ")";
}

/// A fresh engine with the default 1080 x 1920 screen, plus builders for user-interface trees.
class UiTest : public testsupport::EngineTest {
protected:
    static engine::RectTransform& RectOf(engine::GameObject& go) {
        // The object must have been created with a rectangle transform, as MakeRect does; the cast
        // does not turn a plain transform into one.
        return *dynamic_cast<engine::RectTransform*>(&go.GetTransform());
    }
    static engine::RectTransform& RectOf(engine::Component& c) { return RectOf(c.GetGameObject()); }

    /// An object with a rectangle transform, under `parent` (or at the root).
    engine::RectTransform& MakeRect(const std::string& name, engine::Transform* parent = nullptr) {
        // Leaves the defaults in place: anchors and pivot at the centre and a size of 100 x 100,
        // which several tests rely on.
        return RectOf(engine::GameObject::CreateWith<engine::RectTransform>(name, parent));
    }
    /// A rectangle anchored and pivoted at its parent's lower-left corner, covering `placement` there: under a
    /// root overlay canvas without a scaler, `placement` is in screen pixels.
    engine::RectTransform& MakeRectAt(const std::string& name, engine::Transform& parent, engine::Rect placement) {
        engine::RectTransform& rt = MakeRect(name, &parent);
        // With both anchors on one point the size delta is the size itself, and with the pivot at
        // (0, 0) the anchored position is the lower-left corner. A placement of {100, 200, 300,
        // 400} thus covers x 100 to 400 and y 200 to 600.
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(placement.size());
        rt.SetAnchoredPosition(placement.min());
        return rt;
    }
    engine::SpriteImage& MakeImageAt(const std::string& name, engine::Transform& parent, engine::Rect placement) {
        // The image is what pointer rays can hit; a rectangle from MakeRectAt alone carries no
        // graphic.
        return MakeRectAt(name, parent, placement).GetGameObject().AddComponent<engine::SpriteImage>();
    }
    /// A root screen-overlay canvas with a graphic raycaster.
    engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::RectTransform& rt = MakeRect(name);
        auto& canvas = rt.GetGameObject().AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        // The raycaster lets the pointer system find the images on this canvas.
        rt.GetGameObject().AddComponent<engine::GraphicRaycaster>();
        return canvas;
    }
    static engine::Transform& T(engine::Component& c) { return c.GetTransform(); }

    // Pointer script: each step is one frame.
    void Press(engine::Vector2 p) {
        // The pointer stays down over later frames until Release is called.
        Input().InjectDown(p);
        Frames();
    }
    void MoveTo(engine::Vector2 p) {
        Input().InjectMove(p);
        Frames();
    }
    void Release(engine::Vector2 p) {
        // The release point is given separately and may differ from the last move.
        Input().InjectUp(p);
        Frames();
    }
    void Tap(engine::Vector2 p) {
        // Down and up fall into one frame here, whereas Press followed by Release takes two.
        Input().InjectTap(p);
        Frames();
    }
};

} // namespace uitest
