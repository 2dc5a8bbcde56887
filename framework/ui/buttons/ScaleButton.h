#pragma once
#include "engine/base/Math.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "framework/core/BaseMono.h"
#include "framework/events/Event.h"

namespace Sorvane::UI::Buttons {

/// A button that bounces on click (down to `scale` in 0.15 s, back in 0.1 s, on unscaled time) and only then
/// runs its callbacks and raises the click event. Clicks during a bounce are ignored.
class ScaleButton : public Core::BaseMono {
public:
    engine::Ease ease = engine::Ease::OutQuint;
    float scale = 0.9f;
    engine::Ref<engine::Button> button;
    engine::CallbackList<> m_OnClick;
    /// Raised after every bounce without a check: it must be set.
    engine::Ref<Events::Event> buttonClickEvent;
    /// The scale the bounce starts from and settles at; not authored.
    engine::Vector3 originScale = engine::Vector3::one();
    /// A bounce is running.
    bool isClick = false;

    static constexpr float kDownDuration = 0.15f;
    static constexpr float kUpDuration = 0.1f;

    void DoEnable() override;
    /// Drops a running bounce without its end step (no callbacks, no event) and settles the button, so that it
    /// takes clicks again once enabled.
    void DoDisable() override;

private:
    void DoScale();
    void OnBounceEnded();
};

} // namespace Sorvane::UI::Buttons
