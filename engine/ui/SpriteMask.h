#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/VisualChange.h"

namespace engine {

/// Clips its subtree to the alpha of the sprite image on its own object (rounded thumbnails, the pages of a
/// book): a child pixel shows as much as the mask picture covers it. Pointer rays outside the mask's rectangle
/// miss every graphic below, as with a rect mask. The mask's own image is drawn unless it is hidden.
class SpriteMask : public Behaviour {
public:
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool show) {
        showMaskGraphic_ = show;
        MarkVisualChange();
    }

private:
    bool showMaskGraphic_ = true;
};

} // namespace engine
