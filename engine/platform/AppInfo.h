#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

/// Languages the device can report. Only some are played by the game; the rest let "not mapped" be told apart.
enum class SystemLanguage : int32_t {
    Unknown = 0,
    English,
    Korean,
    Vietnamese,
    Russian,
    Chinese,
    Portuguese,
    French,
    German,
    Japanese,
    Spanish,
    Italian,
};

/// The enumerator's name, e.g. "Korean".
const char* ToString(SystemLanguage language);

/// Application identity and the platform facts derived from it: data directory and device language.
class AppInfo {
public:
    static constexpr const char* DefaultIdentifier = "com.sorvane.glimmora";
    static constexpr const char* DefaultVersion = "1.0.3";

    /// The package identifier, e.g. "com.sorvane.glimmora".
    const std::string& Identifier() const { return identifier_; }
    void SetIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    /// The version text, e.g. "1.0.3".
    const std::string& Version() const { return version_; }
    void SetVersion(std::string version) { version_ = std::move(version); }

    /// The directory set by SetPersistentDataPath, else $XDG_DATA_HOME/<identifier>, else
    /// $HOME/.local/share/<identifier>, else empty (no absolute HOME or XDG_DATA_HOME). Only names it:
    /// EnsurePersistentDataPath creates it.
    std::string PersistentDataPath() const;
    void SetPersistentDataPath(std::string path) { persistentDataPath_ = std::move(path); }
    /// Creates the persistent data directory with its parents when missing; false (and logged) when it cannot.
    bool EnsurePersistentDataPath() const;

    /// Joins two path parts with one '/'; an absolute second part stands alone, an empty part is dropped.
    static std::string PathJoin(std::string_view a, std::string_view b);

    /// The override when set, else the language of the first non-empty of LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
    SystemLanguage GetSystemLanguage() const;
    void SetSystemLanguageOverride(SystemLanguage language) { languageOverride_ = language; }
    void ClearSystemLanguageOverride() { languageOverride_.reset(); }

    /// Maps a locale name such as "ko_KR.UTF-8", "pt-BR" or "C" to its language; "C", "POSIX" and "" are English.
    static SystemLanguage LanguageFromLocale(std::string_view locale);

private:
    std::string identifier_ = DefaultIdentifier;
    std::string version_ = DefaultVersion;
    std::string persistentDataPath_;
    std::optional<SystemLanguage> languageOverride_;
};

} // namespace engine
