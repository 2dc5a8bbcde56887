#pragma once
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"

namespace Sorvane::UI::Layouts {

/// Sizes its rectangle to cover its canvas at the reference aspect ratio, overflowing on one axis (with
/// centred anchors the canvas is always covered).
class FitScreenRectTransform : public engine::Behaviour {
public:
    /// Reference width and height; only their ratio counts.
    engine::Vector2 refSize;

    /// Runs on the first frame; also the authoring command "Fit".
    void Fit();

    void OnStart() override { Fit(); }
};

} // namespace Sorvane::UI::Layouts
