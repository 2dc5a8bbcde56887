/*
 * Keeps a text label's font in step with the selected language. Enabling subscribes to locale
 * changes and applies the current locale at once; disabling ends the subscription. Both paths go
 * through CheckUI.
 */
#include "game/ui/FontController.h"

#include "engine/core/GameObject.h"
#include "game/ui/FontManager.h"

namespace Dev::Scripts::UI {

void FontController::OnEnable() {
    engine::Localization& localization = engine::Localization::Current();
    // The listener holds a checked reference, so a call after this component is gone does nothing.
    engine::Ref<FontController> self(this);
    listener_ = localization.SelectedLocaleChanged().AddListener([self](const engine::Locale& locale) {
        if (self) {
            self->CheckUI(locale);
        }
    });
    listening_ = true;
    CheckUI(localization.SelectedLocale());
}

void FontController::OnDisable() {
    // The flag makes a second disable, or one without an enable, a no-op.
    if (listening_) {
        engine::Localization::Current().SelectedLocaleChanged().RemoveListener(listener_);
        listening_ = false;
    }
}

void FontController::CheckUI(const engine::Locale& locale) {
    if (!tmpText) {
        // Looked up on first use and kept; if no label is found, the next call tries again.
        tmpText = GetGameObject().GetComponent<engine::TextLabel>();
        if (!tmpText) {
            return;
        }
    }
    FontManager* fonts = FontManager::Instance();
    struct Choice {
        const char* code;
        engine::Ref<engine::FontAsset> font;
        float size;
    };
    const Choice choices[] = {
        {"en", fonts->Font_EN, size_EN}, {"ko", fonts->Font_KO, size_KO}, {"vi", fonts->Font_VI, size_VI},
        {"ru", fonts->Font_RU, size_RU}, {"zh", fonts->Font_ZH, size_ZH}, {"pt-BR", fonts->Font_BR, size_BR},
    };
    for (const Choice& c : choices) {
        // The whole code must match: a locale "pt" does not select "pt-BR". With no match the
        // label stays unchanged.
        if (locale.code != c.code) {
            continue;
        }
        tmpText->SetFontName(c.font ? c.font->Name() : std::string());
        // A size of 0 leaves the label's present size alone.
        if (c.size != 0) {
            tmpText->SetFontSize(c.size);
        }
        return;
    }
}

} // namespace Dev::Scripts::UI
