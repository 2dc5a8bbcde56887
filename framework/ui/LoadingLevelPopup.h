#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "framework/ui/popups/BasePopup.h"

namespace Sorvane::UI {

/// An in-scene loading overlay with a minimum display time. A popup set up by a popup controller but
/// driven by OnLoad rather than through the stack.
class LoadingLevelPopup : public Popups::BasePopup {
public:
    LoadingLevelPopup() {
        duration = 0.2f;
        ease = engine::Ease::OutBack;
    }

    engine::Ref<engine::Transform> logo;
    /// Seconds of scaled game time the overlay stays at least.
    float minLoadTime = 2;

    /// true shows the overlay; false hides it when idle. While loading, any call asks for a hide.
    void OnLoad(bool show);
    bool IsLoading() const { return isLoading_; }
    bool IsHide() const { return isHide_; }

    void DoDisable() override;

private:
    engine::Routine LoadingRoutine_();
    void Hide();

    engine::RoutineHandle routine_;
    bool isLoading_ = false;
    bool isHide_ = false;
    /// Set once the minimum time has run out while still loading.
    bool minTimeOver_ = false;
};

} // namespace Sorvane::UI
