/*
 * Derives the save-data directory and the device language from explicit settings first and
 * environment variables second. Neither result is cached, so a changed override or variable shows
 * at the next call. PersistentDataPath only builds the name, and EnsurePersistentDataPath takes
 * that name and creates the directory. Language detection picks one locale string and hands it to
 * LanguageFromLocale for the table lookup.
 */
#include "engine/platform/AppInfo.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {

namespace {

// An unset variable and one set to nothing both come back empty, so callers need a single check.
// The view points into the process environment and is used up before anything could change it
// there.
std::string_view EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string_view(value) : std::string_view();
}

// Works on ASCII letters alone, so the result does not depend on the current C locale.
char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

const char* ToString(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Unknown:
        return "Unknown";
    case SystemLanguage::English:
        return "English";
    case SystemLanguage::Korean:
        return "Korean";
    case SystemLanguage::Vietnamese:
        return "Vietnamese";
    case SystemLanguage::Russian:
        return "Russian";
    case SystemLanguage::Chinese:
        return "Chinese";
    case SystemLanguage::Portuguese:
        return "Portuguese";
    case SystemLanguage::French:
        return "French";
    case SystemLanguage::German:
        return "German";
    case SystemLanguage::Japanese:
        return "Japanese";
    case SystemLanguage::Spanish:
        return "Spanish";
    case SystemLanguage::Italian:
        return "Italian";
    }
    // Reached for a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::string AppInfo::PersistentDataPath() const {
    if (!persistentDataPath_.empty()) {
        return persistentDataPath_;
    }
    // The XDG base-directory rules say a relative XDG_DATA_HOME is to be ignored.
    const std::string_view xdg = EnvironmentValue("XDG_DATA_HOME");
    // With identifier "app", "/data" gives "/data/app", while "data" is passed over and HOME is
    // tried.
    if (!xdg.empty() && xdg.front() == '/') {
        return PathJoin(xdg, identifier_);
    }
    // Without an absolute HOME there is no default: a path relative to wherever the program was started would
    // scatter saved games over the file system.
    const std::string_view home = EnvironmentValue("HOME");
    if (home.empty() || home.front() != '/') {
        return {};
    }
    return PathJoin(PathJoin(home, ".local/share"), identifier_);
}

// Callable repeatedly: a directory that already exists counts as success.
bool AppInfo::EnsurePersistentDataPath() const {
    const std::string path = PersistentDataPath();
    if (path.empty()) {
        Log::Error("No persistent data directory: neither HOME nor XDG_DATA_HOME names an absolute path");
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // What is on disk decides the result; the error code from the creation only supplies the
    // message.
    if (std::filesystem::is_directory(path)) {
        return true;
    }
    Log::Error("Persistent data directory " + path + " cannot be created: " +
               (error ? error.message() : std::string("a file of that name is in the way")));
    return false;
}

std::string AppInfo::PathJoin(std::string_view a, std::string_view b) {
    // An absolute second part replaces the first: "/a" and "/b" give "/b". This test also
    // guarantees that `a` is not empty when back() is called below.
    if (a.empty() || (!b.empty() && b.front() == '/')) {
        return std::string(b);
    }
    if (b.empty()) {
        return std::string(a);
    }
    std::string joined(a);
    // A slash already ending the first part is reused, so "/a/" and "b" give "/a/b", the same as
    // "/a" and "b".
    if (joined.back() != '/') {
        joined += '/';
    }
    joined += b;
    return joined;
}

SystemLanguage AppInfo::GetSystemLanguage() const {
    if (languageOverride_) {
        return *languageOverride_;
    }
    // LANGUAGE is a colon-separated priority list; its first entry is the user's choice.
    std::string_view languageList = EnvironmentValue("LANGUAGE");
    // Leading colons are empty entries. A list of nothing but colons ends up empty and falls
    // through to the locale variables.
    while (!languageList.empty() && languageList.front() == ':') {
        languageList.remove_prefix(1);
    }
    if (!languageList.empty()) {
        // The first entry is final: "ko:en" gives Korean, and an unmapped first entry gives
        // Unknown without trying the second.
        return LanguageFromLocale(languageList.substr(0, languageList.find(':')));
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string_view value = EnvironmentValue(name);
        if (!value.empty()) {
            return LanguageFromLocale(value);
        }
    }
    // Having no locale set at all means English, whereas a locale that is set but not in the table
    // means Unknown.
    return SystemLanguage::English;
}

SystemLanguage AppInfo::LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; BCP 47 style "pt-BR" also appears.
    std::string language;
    // Cuts at the first separator, so "pt-BR" becomes "pt" and "C.UTF-8" becomes "c". Without a
    // separator the whole name is kept. Table codes must therefore be lower case and carry no
    // territory.
    for (char c : locale.substr(0, locale.find_first_of("_-.@"))) {
        language += ToLowerAscii(c);
    }
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    static constexpr Entry kTable[] = {
        {"", SystemLanguage::English},           {"c", SystemLanguage::English},
        {"posix", SystemLanguage::English},      {"en", SystemLanguage::English},
        {"ko", SystemLanguage::Korean},          {"vi", SystemLanguage::Vietnamese},
        {"ru", SystemLanguage::Russian},         {"zh", SystemLanguage::Chinese},
        {"pt", SystemLanguage::Portuguese},      {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},          {"ja", SystemLanguage::Japanese},
        {"es", SystemLanguage::Spanish},         {"it", SystemLanguage::Italian},
    };
    for (const Entry& entry : kTable) {
        if (language == entry.code) {
            return entry.language;
        }
    }
    return SystemLanguage::Unknown;
}

} // namespace engine
