#pragma once
#include <map>
#include <string>

#include "engine/platform/AppInfo.h"
#include "framework/pattern/MonoSingleton.h"

namespace Dev::Scripts::Common {

/// Chooses, stores and applies the interface language; kept alive across scene loads.
class LanguageManager : public Root::Scripts::Pattern::MonoSingleton<LanguageManager> {
public:
    static constexpr const char* kLanguageKey = "Language";

    std::map<engine::SystemLanguage, std::string> supportedLanguages{
        {engine::SystemLanguage::English, "en"},    {engine::SystemLanguage::Korean, "ko"},
        {engine::SystemLanguage::Vietnamese, "vi"}, {engine::SystemLanguage::Russian, "ru"},
        {engine::SystemLanguage::Chinese, "zh"},    {engine::SystemLanguage::Portuguese, "pt-BR"},
    };
    std::string defaultLanguage = "en";

    /// Stores `language` and selects its locale; waits for the localisation package when it is not ready.
    void SetLanguage(const std::string& language);
    /// The selected locale's code.
    std::string GetLanguageCode() const;
    /// The stored language, else the system language's code, else "en".
    void CheckLanguage();

    /// Position of a code in the package's locales as authored (en, ko, vi, ru, zh, pt-BR), or -1.
    static int32_t IndexOf(const std::string& code);

protected:
    /// Keeps the object across scene loads; does not register the instance.
    void OnCreate() override;
    void OnStart() override { CheckLanguage(); }
};

} // namespace Dev::Scripts::Common
