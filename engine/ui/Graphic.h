#pragma once
#include "engine/core/VisualChange.h"
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Canvas;
class RectTransform;

/// Base of what a canvas draws: a colour, and whether its rectangle catches pointer rays.
/// It draws and catches rays while enabled on an active object under a canvas.
class Graphic : public Behaviour {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { if (!(color == color_)) MarkVisualChange(); color_ = color; }
    /// Whether pointer rays stop at it.
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    /// Its object's rectangle; none when the object has a plain transform.
    RectTransform* GetRectTransform() const;
    /// The nearest enabled canvas at or above it.
    Canvas* GetCanvas() const;
    /// Its colour with the alpha of the canvas groups above it multiplied in.
    Color DrawColor() const;
    /// Marks its rectangle's layout dirty: its preferred size changed (a text, a sprite, a font).
    void SetLayoutDirty();

protected:
    Graphic() = default;
    // A size source that comes or goes changes the layout around it.
    void OnEnable() override { SetLayoutDirty(); }
    void OnDisable() override { SetLayoutDirty(); }

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

} // namespace engine
