#pragma once
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/VisualChange.h"

namespace engine {

/// A soft shadow under the sprite image on its object: the image's alpha blurred, in a colour, moved by an
/// offset, drawn just before the image. Sizes are canvas units (y up).
class SoftShadow : public Behaviour {
public:
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset) {
        offset_ = offset;
        MarkVisualChange();
    }
    /// Colour with its opacity (the shadow's darkest alpha is the image's alpha times this alpha).
    Color GetColor() const { return color_; }
    void SetColor(Color color) {
        color_ = color;
        MarkVisualChange();
    }
    /// Blur radius: how far the shadow's edge fades out, each side of the image's edge.
    float BlurRadius() const { return blur_; }
    void SetBlurRadius(float radius) {
        blur_ = radius > 0 ? radius : 0;
        MarkVisualChange();
    }

private:
    Vector2 offset_{0, -12};
    Color color_{0, 0, 0, 0.25f};
    float blur_ = 12;
};

} // namespace engine
