/*
 * Hides an image at creation and, on request, fades it in and back out with two chained tweens.
 */
#include "game/utils/ScreenFlash.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"

namespace Dev::Scripts::Utils {

void ScreenFlash::OnCreate() {
    if (flashImage) {
        engine::Color c = flashImage->GetColor();
        c.a = 0;
        flashImage->SetColor(c);
    }
}

void ScreenFlash::FlashScreen() {
    if (!flashImage) {
        return;
    }
    flashImage->GetGameObject().SetActive(true);
    engine::Ref<engine::SpriteImage> image = flashImage;
    // Each leg takes half the duration: the default 0.5 gives 0.25 up and 0.25 back down.
    const float half = flashDuration / 2;
    engine::Tweens::Fade(*flashImage, maxAlpha, half).OnComplete([image, half] {
        if (image) {
            engine::Tweens::Fade(*image, 0.0f, half);
        }
    });
}

} // namespace Dev::Scripts::Utils
