#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

/// Sizes its own rectangle to the preferred (or minimum) size of its object's content, per axis.
class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode : int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode HorizontalFit() const { return horizontal_; }
    void SetHorizontalFit(FitMode mode) {
        horizontal_ = mode;
        Changed();
    }
    FitMode VerticalFit() const { return vertical_; }
    void SetVerticalFit(FitMode mode) {
        vertical_ = mode;
        Changed();
    }

    /// Sizes the rectangle along one axis; the layout rebuild calls it.
    void Fit(RectTransform::Axis axis);

protected:
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }

private:
    void Changed();

    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

} // namespace engine
