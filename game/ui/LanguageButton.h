#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Dev::Scripts::UI {

class SettingsPopup;

/// One language of the settings' language row.
class LanguageButton : public engine::Behaviour {
public:
    std::string code;
    engine::Ref<SettingsPopup> settingsPopup;

    /// Selects this button's language.
    void Choose();
    /// Empty: the look of the row follows the text of the selected language.
    void UpdateUI(const std::string& current) { (void)current; }
    void SetSettingsPopup(SettingsPopup* popup) { settingsPopup = popup; }

    void OnEnable() override;
};

} // namespace Dev::Scripts::UI
