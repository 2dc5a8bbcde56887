#pragma once
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"

namespace engine {

/// Scales the root canvas on its object with the screen: the canvas keeps the reference resolution's width
/// (match 0), its height (match 1), or a blend in between (by logarithm, so 0.5 gives the geometric mean).
/// The canvas's rectangle becomes the pixel size divided by the factor.
class CanvasScaler : public Behaviour {
public:
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    /// 0 keeps the reference width, 1 the reference height.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    /// Pixels per unit of sprites at native size; a sprite at this density shows one pixel per canvas unit.
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

    /// Screen pixels per canvas unit for a canvas drawing into `pixelSize`.
    float ScaleFactorFor(Vector2 pixelSize) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    Vector2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

} // namespace engine
