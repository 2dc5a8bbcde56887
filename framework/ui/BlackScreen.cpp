/*
 * Fades a full-screen image in and out with tweens owned by this object, so that each new fade can
 * kill the one still running.
 */
#include "framework/ui/BlackScreen.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"

namespace Sorvane::UI {

void BlackScreen::Initialize() {
    image->GetGameObject().SetActive(false);
    engine::KeepAlive(GetGameObject());
}

void BlackScreen::Show(float duration, std::function<void()> onCompleted) {
    image->GetGameObject().SetActive(true);
    engine::Color color = image->GetColor();
    // A fade-in starts from transparent even if it interrupts a fade-out.
    color.a = 0;
    image->SetColor(color);
    engine::Tweens::Kill(*this);
    engine::Tweens::Fade(*image, 1.0f, duration).SetOwner(*this).OnComplete([onCompleted = std::move(onCompleted)] {
        if (onCompleted) {
            onCompleted();
        }
    });
}

// Starts from the current alpha, so interrupting a fade-in causes no jump.
void BlackScreen::Hide(float duration, std::function<void()> onCompleted) {
    engine::Tweens::Kill(*this);
    engine::Ref<engine::SpriteImage> target = image;
    engine::Tweens::Fade(*image, 0.0f, duration)
        .SetOwner(*this)
        .OnComplete([target, onCompleted = std::move(onCompleted)] {
            // Deactivated before the callback, so a Show called from there is not undone.
            target->GetGameObject().SetActive(false);
            if (onCompleted) {
                onCompleted();
            }
        });
}

} // namespace Sorvane::UI
