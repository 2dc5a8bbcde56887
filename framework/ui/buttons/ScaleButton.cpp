#include "framework/ui/buttons/ScaleButton.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Sorvane::UI::Buttons {

void ScaleButton::DoEnable() {
    BaseMono::DoEnable();
    if (button) {
        button->OnClick().AddListener(*this, &ScaleButton::DoScale);
    }
}

void ScaleButton::DoDisable() {
    BaseMono::DoDisable();
    if (button) {
        button->OnClick().RemoveListener(*this, &ScaleButton::DoScale);
    }
    engine::Tweens::Kill(*this);
    // A bounce cut short never reaches its end step; without this the button would ignore every later click.
    isClick = false;
    GetTransform().SetLocalScale(originScale);
}

void ScaleButton::DoScale() {
    if (isClick) {
        return;
    }
    isClick = true;
    engine::Tweens::Kill(*this);
    engine::Transform& t = GetTransform();
    engine::Ref<ScaleButton> self(*this);
    // Unscaled, so a click still lands while the game's time scale is 0.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(t, originScale * scale, kDownDuration).SetEase(ease))
        .Append(engine::Tweens::Scale(t, originScale, kUpDuration).SetEase(ease))
        .SetUpdate(engine::UpdateMode::Normal, true)
        .SetOwner(*this)
        .OnComplete([self] { self->OnBounceEnded(); });
}

void ScaleButton::OnBounceEnded() {
    m_OnClick.Invoke();
    buttonClickEvent->Raise();
    isClick = false;
}

} // namespace Sorvane::UI::Buttons
