/*
 * Fills a label from a string table when enabled and again on each locale change, until it is
 * disabled. Code that changes table, key or argument while it is enabled has to call Refresh
 * itself.
 */
#include "game/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Localization.h"

namespace Dev::Scripts::UI {

void LocalizedText::OnEnable() {
    engine::Ref<LocalizedText> self(this);
    listener_ = engine::Localization::Current().SelectedLocaleChanged().AddListener([self](const engine::Locale&) {
        if (self) {
            self->Refresh();
        }
    });
    listening_ = true;
    Refresh();
}

void LocalizedText::OnDisable() {
    // The flag keeps RemoveListener from running with an id that was never obtained or was already
    // removed.
    if (listening_) {
        engine::Localization::Current().SelectedLocaleChanged().RemoveListener(listener_);
        listening_ = false;
    }
}

void LocalizedText::Refresh() {
    // The label is looked up on first need and kept; without one, Refresh does nothing.
    if (!text) {
        text = GetGameObject().GetComponent<engine::TextLabel>();
        if (!text) {
            return;
        }
    }
    engine::Localization& localization = engine::Localization::Current();
    std::string value = localization.GetString(table, key);
    // Only the first "{0}" is replaced; 3 is its length.
    if (size_t at = value.find("{0}"); at != std::string::npos) {
        value.replace(at, 3, argument);
    }
    text->SetText(std::move(value));
    if (fontFor) {
        text->SetFontName(fontFor(localization.SelectedCode()));
    }
}

} // namespace Dev::Scripts::UI
