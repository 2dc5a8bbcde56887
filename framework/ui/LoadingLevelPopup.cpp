/*
 * Shows a loading overlay and holds back hide requests until a minimum time has passed. OnLoad
 * starts LoadingRoutine_, and the two share isHide_ and minTimeOver_, so whichever comes last, the
 * request or the end of the minimum time, calls Hide.
 */
#include "framework/ui/LoadingLevelPopup.h"

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Sorvane::UI {

void LoadingLevelPopup::OnLoad(bool show) {
    if (isLoading_) {
        // With a minimum of 2 s, a call at 0.5 s is only noted and carried out by the routine at 2
        // s; a call at 3 s hides at once.
        isHide_ = true;
        // The minimum time has already been checked: a request now would otherwise leave the overlay up.
        if (minTimeOver_) {
            Hide();
        }
        return;
    }
    if (show) {
        isLoading_ = true;
        minTimeOver_ = false;
        GetGameObject().SetActive(true);
        canvasGroup->SetAlpha(1);
        routine_ = StartRoutine(LoadingRoutine_());
    } else {
        Hide();
    }
}

engine::Routine LoadingLevelPopup::LoadingRoutine_() {
    canvas->GetGameObject().SetActive(true);
    logo->SetLocalScale({1, 1, 1});
    // A fade-out left from an earlier Hide would otherwise lower the alpha and switch the canvas
    // off.
    engine::Tweens::Kill(*this);
    engine::Ref<LoadingLevelPopup> self(this);
    engine::Tweens::Float(0, 1, 1,
                          [self](float x) {
                              // Shrinks the logo from 2.5 at x = 0 through 1.75 at 0.5 to 1 at the
                              // end.
                              float s = 2.5f - 1.5f * engine::Mathf::Clamp01(x);
                              self->logo->SetLocalScale({s, s, s});
                          })
        .SetUpdate(engine::UpdateMode::Normal, true)
        .SetOwner(*this)
        .OnComplete([self] {
            engine::Tweens::Scale(*self->logo, 1.1f, 0.5f)
                .SetEase(engine::Ease::InQuad)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetUpdate(engine::UpdateMode::Normal, true)
                .SetOwner(*self);
        });
    co_await engine::WaitSeconds(minLoadTime);
    minTimeOver_ = true;
    if (isHide_) {
        // Hide stops this very routine, so no work may follow the call.
        Hide();
    }
}

void LoadingLevelPopup::Hide() {
    engine::Ref<LoadingLevelPopup> self(this);
    engine::Tweens::Fade(*canvasGroup, 0.0f, 1.0f)
        .SetUpdate(engine::UpdateMode::Normal, true)
        .SetOwner(*this)
        .OnComplete([self] {
            if (LoadingLevelPopup* p = self.Get()) {
                p->canvas->GetGameObject().SetActive(false);
            }
        });
    if (!routine_.IsNone()) {
        StopRoutine(routine_);
        routine_ = {};
    }
    // Cleared at once and not after the one-second fade, so OnLoad(true) is accepted during the
    // fade.
    isLoading_ = false;
    isHide_ = false;
    minTimeOver_ = false;
}

void LoadingLevelPopup::DoDisable() {
    Popups::BasePopup::DoDisable();
    engine::Tweens::Kill(*this);
    if (!routine_.IsNone()) {
        StopRoutine(routine_);
        routine_ = {};
    }
}

} // namespace Sorvane::UI
