/*
 * Drives a popup through show, resume, pause and dismiss. The calls without arguments go to the
 * controller, while those taking `animated` run a before-hook, a shared show or hide transition,
 * and an after-hook. Initialize has to come first, as it supplies the controller, the canvas parts
 * and the scaled group that the rest use without a check. Transitions belong to the popup as tween
 * owner, which lets a new one finish the old.
 */
#include "framework/ui/popups/BasePopup.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/popups/BasePopupController.h"
#include "framework/utils/TransformExtensions.h"

namespace Sorvane::UI::Popups {

namespace {
const engine::Vector3 kOne{1, 1, 1};
const engine::Vector3 kZero{0, 0, 0};
} // namespace

void BasePopup::Close() {
    controller_->Dismiss(*this, true);
}

void BasePopup::Show() {
    controller_->Show(*this, true, BasePopupController::ShowAction::DoNothing, {});
}

void BasePopup::ShowDismissCurrent() {
    controller_->Show(*this, true, BasePopupController::ShowAction::DismissCurrent, {});
}

void BasePopup::ShowPauseCurrent() {
    controller_->Show(*this, true, BasePopupController::ShowAction::PauseCurrent, {});
}

void BasePopup::Initialize(BasePopupController& controller) {
    canvas = GetComponent<engine::Canvas>();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    controller_ = &controller;
    // Alpha 0 here and scale zero below form the hidden state that the first show animates from.
    canvasGroup->SetAlpha(0);
    if (!animatedGroup) {
        // The popup's own children stay where they are; only content authored under a group scales.
        engine::GameObject& group =
            engine::GameObject::CreateWith<engine::RectTransform>("AnimatedGroup", &GetTransform());
        engine::Transform& t = group.GetTransform();
        Utils::TransformExtensions::ResetLocal(t);
        animatedGroup = &t;
    }
    animatedGroup->SetLocalScale(kZero);
    // Last, so the hook finds the controller, canvas and animated group already in place.
    AfterInstantiate();
}

// Builds the end step of a transition from a hook and an optional deactivation; the object is
// deactivated before the hook runs.
std::function<void()> BasePopup::Then(void (BasePopup::*hook)(), bool deactivate) {
    // The popup may be gone by the time the transition ends.
    engine::Ref<BasePopup> self(this);
    return [self, hook, deactivate] {
        if (BasePopup* p = self.Get()) {
            if (deactivate) {
                p->GetGameObject().SetActive(false);
            }
            (p->*hook)();
        }
    };
}

void BasePopup::Show(bool animated, const std::any& data) {
    BeforeShow(data);
    ShowAnimation(animated, Then(&BasePopup::AfterShown, false));
}

void BasePopup::Resume(bool animated) {
    BeforeResume();
    ShowAnimation(animated, Then(&BasePopup::AfterResumed, false));
}

void BasePopup::Dismiss(bool animated) {
    // Runs before a transition under way is finished, so dismissing during a show gives the order
    // BeforeDismiss, AfterShown, AfterDismissed.
    BeforeDismiss();
    HideAnimation(animated, Then(&BasePopup::AfterDismissed, true));
}

void BasePopup::Pause(bool animated) {
    BeforePause();
    // Passing false keeps the object active while paused, only transparent and scaled to zero;
    // Dismiss passes true and deactivates it.
    HideAnimation(animated, Then(&BasePopup::AfterPaused, false));
}

void BasePopup::SetOrder(int order) {
    canvas->SetSortingOrder(order);
}

void BasePopup::ShowAnimation(bool animated, std::function<void()> after) {
    // A transition under way finishes first (end values and its after-step), so at most one is in flight.
    engine::Tweens::Kill(*this, true);
    canvasGroup->SetInteractable(false);
    // Has to happen on each show, since an earlier dismissal left the object inactive.
    GetGameObject().SetActive(true);
    if (!animated) {
        canvasGroup->SetAlpha(1);
        animatedGroup->SetLocalScale(kOne);
        canvasGroup->SetInteractable(true);
        after();
        return;
    }
    // The fade carries no end step; the scaling beside it takes equally long and completes the
    // transition for both.
    engine::Tweens::Fade(*canvasGroup, 1.0f, duration).SetUpdate(engine::UpdateMode::Normal, true).SetOwner(*this);
    engine::Ref<BasePopup> self(this);
    engine::Tweens::Scale(*animatedGroup, kOne, duration)
        .SetEase(ease)
        .SetUpdate(engine::UpdateMode::Normal, true)
        .SetOwner(*this)
        .OnComplete([self, after = std::move(after)] {
            BasePopup* p = self.Get();
            if (!p) {
                return;
            }
            p->canvasGroup->SetAlpha(1);
            p->animatedGroup->SetLocalScale(kOne);
            // Input comes back only once the popup has fully appeared, and before the after-hook,
            // which may therefore change it again.
            p->canvasGroup->SetInteractable(true);
            after();
        });
}

void BasePopup::HideAnimation(bool animated, std::function<void()> after) {
    engine::Tweens::Kill(*this, true);
    canvasGroup->SetInteractable(false);
    if (!animated) {
        canvasGroup->SetAlpha(0);
        animatedGroup->SetLocalScale(kZero);
        after();
        return;
    }
    // Fades in half the time the scaling takes: with a duration of 0.4 the popup is transparent at
    // 0.2, while the end step still waits for the scaling at 0.4.
    engine::Tweens::Fade(*canvasGroup, 0.0f, duration / 2).SetUpdate(engine::UpdateMode::Normal, true).SetOwner(*this);
    engine::Ref<BasePopup> self(this);
    engine::Tweens::Scale(*animatedGroup, kZero, duration)
        .SetUpdate(engine::UpdateMode::Normal, true)
        .SetOwner(*this)
        .OnComplete([self, after = std::move(after)] {
            BasePopup* p = self.Get();
            if (!p) {
                return;
            }
            p->canvasGroup->SetAlpha(0);
            p->animatedGroup->SetLocalScale(kZero);
            after();
        });
}

} // namespace Sorvane::UI::Popups
