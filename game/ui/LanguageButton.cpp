/*
 * Hands its language code to the shared LanguageManager on a click, and passes the selected code
 * to UpdateUI when enabled.
 */
#include "game/ui/LanguageButton.h"

#include "game/ui/LanguageManager.h"
#include "game/ui/SettingsPopup.h"

namespace Dev::Scripts::UI {

void LanguageButton::Choose() {
    Common::LanguageManager::Instance()->SetLanguage(code);
}

void LanguageButton::OnEnable() {
    UpdateUI(Common::LanguageManager::Instance()->GetLanguageCode());
}

} // namespace Dev::Scripts::UI
