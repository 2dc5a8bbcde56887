#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteImage;
}

namespace Dev::Scripts::Utils {

/// A full-screen flash: the picture fades up to `maxAlpha` and back over `flashDuration`.
class ScreenFlash : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteImage> flashImage;
    float flashDuration = 0.5f;
    float maxAlpha = 0.5f;

    void FlashScreen();
    void OnCreate() override;
};

} // namespace Dev::Scripts::Utils
