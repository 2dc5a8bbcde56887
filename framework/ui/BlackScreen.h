#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/SpriteImage.h"

namespace Sorvane::UI {

/// A full-screen image faded in and out on scaled time; kept alive across scene loads.
class BlackScreen : public engine::Behaviour {
public:
    /// Covers the screen.
    engine::Ref<engine::SpriteImage> image;

    /// Hides the image and keeps this object alive across scene loads.
    void Initialize();
    /// Fades the image in from transparent over `duration` seconds, then calls `onCompleted` if set.
    void Show(float duration, std::function<void()> onCompleted = {});
    /// Fades the image out over `duration` seconds, deactivates it, then calls `onCompleted` if set.
    void Hide(float duration, std::function<void()> onCompleted = {});
};

} // namespace Sorvane::UI
