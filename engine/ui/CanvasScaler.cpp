/*
 * Turns a pixel size into a canvas scale factor, and has the canvas on the same object place
 * itself again when a setting that affects the factor changes or the scaler is switched on or off.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/base/Exception.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    if (resolution.x <= 0 || resolution.y <= 0) {
        throw ArgumentOutOfRangeException("Reference resolution must be positive");
    }
    referenceResolution_ = resolution;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = Mathf::Clamp01(match);
    Apply();
}

float CanvasScaler::ScaleFactorFor(Vector2 pixelSize) const {
    if (pixelSize.x <= 0 || pixelSize.y <= 0) {
        return 1.0f;
    }
    float logWidth = std::log2(pixelSize.x / referenceResolution_.x);
    float logHeight = std::log2(pixelSize.y / referenceResolution_.y);
    // With reference 1080 x 1920, match 0.5 and 2160 x 1920 pixels, the logarithms are 1 and 0,
    // giving 2^0.5, about 1.41.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match_));
}

void CanvasScaler::Apply() {
    if (auto* canvas = GetComponent<Canvas>()) {
        canvas->RefreshRootPlacement();
    }
}

void CanvasScaler::OnEnable() {
    Apply();
}

void CanvasScaler::OnDisable() {
    Apply();
}

} // namespace engine
