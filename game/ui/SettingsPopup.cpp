/*
 * Shows three boolean settings as tinted images and flips one per click. The variables hold the
 * state; the images are painted from them before the popup shows and after each flip.
 */
#include "game/ui/SettingsPopup.h"

#include "framework/data_storage/GameData.h"
#include "framework/events/Event.h"
#include "framework/variables/BooleanVariable.h"

namespace Dev::Scripts::UI {

void SettingsPopup::BeforeShow(const std::any& data) {
    BasePopup::BeforeShow(data);
    Paint(musicBtn.Get(), musicSetting->Value());
    Paint(soundBtn.Get(), soundSetting->Value());
    // Without a vibration image its variable is not read here either, so a popup lacking that
    // toggle can leave both unset.
    if (vibrationBtn) {
        Paint(vibrationBtn.Get(), vibrationSetting->Value());
    }
}

void SettingsPopup::Paint(engine::SpriteImage* image, bool value) const {
    if (image) {
        image->SetColor(value ? disableColor : engine::Color::white());
    }
}

void SettingsPopup::Flip(Sorvane::Variables::BooleanVariable& setting, engine::SpriteImage* image) {
    buttonClickEvent->Raise();
    // The new value goes into the variable before painting and saving, since both are meant to
    // reflect the flipped state.
    setting.SetValue(!setting.Value());
    Paint(image, setting.Value());
    Sorvane::DataStorage::GameData::Save();
}

void SettingsPopup::OnClickMusic() {
    Flip(*musicSetting, musicBtn.Get());
}
void SettingsPopup::OnClickSound() {
    Flip(*soundSetting, soundBtn.Get());
}
void SettingsPopup::OnClickVibration() {
    Flip(*vibrationSetting, vibrationBtn.Get());
}

} // namespace Dev::Scripts::UI
