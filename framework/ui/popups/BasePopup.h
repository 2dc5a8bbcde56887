#pragma once
#include <any>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/BaseMono.h"

namespace Sorvane::UI::Popups {

class BasePopupController;

/// Base of every dialog. One instance per class lives under a BasePopupController, which drives the
/// transitions; each transition runs a before hook, a fade plus scale of `animatedGroup` on unscaled time,
/// and an after hook. The object also carries a canvas, a canvas group and a graphic raycaster.
class BasePopup : public Core::BaseMono {
public:
    /// The inner group scaled in and out; made as "AnimatedGroup" at initialisation when not authored.
    engine::Ref<engine::Transform> animatedGroup;
    /// Seconds of the show and hide animations.
    float duration = 0.2f;
    /// Curve of the show scaling (hiding uses the library's default curve).
    engine::Ease ease = engine::Ease::OutBack;
    /// Taken at initialisation.
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    /// The owning stack, set at initialisation.
    BasePopupController* Controller() const { return controller_.Get(); }

    /// Asks the controller to dismiss this popup, animated. Bound to close buttons.
    void Close();

    /// Authoring commands: ask the controller to show this popup, animated, without data.
    void Show();
    void ShowDismissCurrent();
    void ShowPauseCurrent();

    using Core::BaseMono::Initialize;

protected:
    virtual void AfterInstantiate() {}
    virtual void BeforeShow(const std::any& data) {}
    virtual void AfterShown() {}
    virtual void BeforeDismiss() {}
    virtual void AfterDismissed() {}
    virtual void BeforePause() {}
    virtual void AfterPaused() {}
    virtual void BeforeResume() {}
    virtual void AfterResumed() {}

private:
    friend class BasePopupController;

    void Initialize(BasePopupController& controller);
    void Show(bool animated, const std::any& data);
    void Dismiss(bool animated);
    void Pause(bool animated);
    void Resume(bool animated);
    void SetOrder(int order);

    /// The after-step of a transition: optionally deactivate, then run the hook, if the popup still exists.
    std::function<void()> Then(void (BasePopup::*hook)(), bool deactivate);
    void ShowAnimation(bool animated, std::function<void()> after);
    void HideAnimation(bool animated, std::function<void()> after);

    engine::Ref<BasePopupController> controller_;
};

} // namespace Sorvane::UI::Popups
