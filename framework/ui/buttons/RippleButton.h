#pragma once
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "framework/events/Event.h"

namespace Sorvane::UI::Buttons {

/// A press-and-hold button: the click event is raised at the press while it shrinks to `scale`; the
/// callbacks run at the release, or every frame while held when `hold` is set.
class RippleButton : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Ease ease = engine::Ease::OutQuint;
    float scale = 0.9f;
    /// Callbacks repeat every frame while pressed instead of running at the release.
    bool hold = false;
    bool isInteractable = true;
    engine::CallbackList<> m_OnClick;
    /// Raised at every interactable press without a check: it must be set.
    engine::Ref<Events::Event> buttonClickEvent;
    /// The object's local scale when it was last enabled.
    engine::Vector3 originScale = engine::Vector3::one();
    /// A press is in progress.
    bool clicking = false;

    static constexpr float kPressDuration = 0.15f;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    void OnEnable() override;
    void OnUpdate() override;

private:
    void DoScale();
    void ResetScale();
};

} // namespace Sorvane::UI::Buttons
