#pragma once
#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/SpriteImage.h"
#include "framework/ui/popups/BasePopup.h"

namespace engine {
class Sprite;
}
namespace Sorvane::Events {
class Event;
}
namespace Sorvane::Variables {
class BooleanVariable;
}

namespace Dev::Scripts::UI {

/// Music, sound and vibration toggles: each flips its variable, tints its image and saves.
class SettingsPopup : public Sorvane::UI::Popups::BasePopup {
public:
    engine::Ref<Sorvane::Variables::BooleanVariable> musicSetting;
    engine::Ref<Sorvane::Variables::BooleanVariable> soundSetting;
    engine::Ref<Sorvane::Variables::BooleanVariable> vibrationSetting;
    engine::Ref<engine::SpriteImage> musicBtn;
    engine::Ref<engine::SpriteImage> soundBtn;
    /// May be absent.
    engine::Ref<engine::SpriteImage> vibrationBtn;
    /// Tint of a toggle whose variable is true.
    engine::Color disableColor{0.78f, 0.75f, 0.78f, 1};
    engine::Ref<engine::Sprite> musicOn, musicOff, soundOn, soundOff, vibrationOn, vibrationOff;
    engine::Ref<Sorvane::Events::Event> buttonClickEvent;

    void OnClickMusic();
    void OnClickSound();
    void OnClickVibration();

protected:
    void BeforeShow(const std::any& data) override;

private:
    void Flip(Sorvane::Variables::BooleanVariable& setting, engine::SpriteImage* image);
    void Paint(engine::SpriteImage* image, bool value) const;
};

} // namespace Dev::Scripts::UI
