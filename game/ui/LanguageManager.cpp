/*
 * Picks the interface language at start, stores it and applies it to the localisation package.
 * Both the start-up choice and later changes go through SetLanguage, which postpones itself until
 * the package is ready.
 */
#include "game/ui/LanguageManager.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/Localization.h"
#include "engine/platform/PreferenceStore.h"

namespace Dev::Scripts::Common {

namespace {
// The position in this list is the index given to SetSelectedLocaleAt, so the order must match the
// package's locales; reordering would select the wrong language.
constexpr std::array<const char*, 6> kCodes{"en", "ko", "vi", "ru", "zh", "pt-BR"};
engine::PreferenceStore& Prefs() {
    return engine::Engine::Current().Prefs();
}
} // namespace

void LanguageManager::OnCreate() {
    engine::KeepAlive(GetGameObject());
}

int32_t LanguageManager::IndexOf(const std::string& code) {
    for (size_t i = 0; i < kCodes.size(); ++i) {
        if (code == kCodes[i]) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

void LanguageManager::CheckLanguage() {
    engine::SystemLanguage system = engine::Engine::Current().GetAppInfo().GetSystemLanguage();
    engine::Log::Info(engine::ToString(system));
    std::string code = Prefs().GetString(kLanguageKey, "");
    // With nothing stored, a Korean system gives "ko" and a system language outside the map gives
    // the default. SetLanguage then stores the result, so later starts no longer follow the system
    // language.
    if (code.empty()) {
        auto it = supportedLanguages.find(system);
        code = it != supportedLanguages.end() ? it->second : defaultLanguage;
    }
    SetLanguage(code);
}

void LanguageManager::SetLanguage(const std::string& language) {
    engine::Localization& localization = engine::Localization::Current();
    // Nothing is stored yet on this path; the callback repeats the whole call with its own copy of
    // the code, provided the manager still exists.
    if (!localization.IsDone()) {
        engine::Log::Warning("Cài đặt ngôn ngữ chưa sẵn sàng, việc đổi ngôn ngữ phải chờ.");
        engine::Ref<LanguageManager> self(this);
        localization.OnInitialized([self, language] {
            if (self) {
                self->SetLanguage(language);
            }
        });
        return;
    }
    engine::Log::Info("Language before set to: " + Prefs().GetString(kLanguageKey, ""));
    Prefs().SetString(kLanguageKey, language);
    Prefs().Flush();
    int32_t index = IndexOf(language);
    // An unknown code yields -1, which must not be used as a locale index; the selected locale
    // then stays as it was.
    if (index >= 0) {
        localization.SetSelectedLocaleAt(index);
    }
    engine::Log::Info("Language set to: " + Prefs().GetString(kLanguageKey, ""));
}

std::string LanguageManager::GetLanguageCode() const {
    return engine::Localization::Current().SelectedCode();
}

} // namespace Dev::Scripts::Common
