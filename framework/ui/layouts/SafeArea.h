#pragma once
#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/BaseMono.h"

namespace Sorvane::UI::Layouts {

/// Keeps its rectangle's anchors on the device's safe area. The rectangle is authored with zero offsets to
/// its anchors; it is re-anchored at initialisation and on each tick that finds a different safe area.
class SafeArea : public Core::BaseMono {
public:
    engine::Ref<engine::RectTransform> rect;
    /// Safe area last applied, in screen pixels.
    engine::Rect lastSafeArea{0, 0, 0, 0};

    void Initialize() override;
    void Tick() override;

private:
    void Refresh();
    void ApplySafeArea(engine::Rect r);
};

} // namespace Sorvane::UI::Layouts
