/*
 * Checks how AppInfo derives the data directory and the system language from environment
 * variables, how explicit settings override them, and how it creates directories and joins paths.
 * Tests set variables through ScopedEnv, which restores the previous state at the end of its
 * scope, and keep files in a TempDir that deletes itself. Most of the rules are laid out as
 * tables, with null standing for an unset variable and an empty string for one set to nothing.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/AppInfo.h"

using namespace engine;

namespace {

// Sets (or, with no value, unsets) an environment variable and puts the old state back afterwards.
class ScopedEnv {
public:
    // The old value is copied into a string before Apply runs, because changing the environment
    // can invalidate the pointer getenv returned. The name itself is kept as a pointer and must
    // outlive the object; a literal does.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name)) {
            old_ = old;
        }
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            // The 1 asks setenv to overwrite an existing value; with 0 a variable already set on
            // the machine would win.
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    // Empty when the variable was not set before, in which case the destructor unsets it again.
    std::optional<std::string> old_;
};

// Makes a fresh directory under /tmp and removes it with its contents on destruction.
class TempDir {
public:
    TempDir() {
        // A writable array, not a pointer to a literal, since mkdtemp replaces the X characters in
        // place.
        char pattern[] = "/tmp/appinfo-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        path_ = made != nullptr ? made : "";
    }
    ~TempDir() {
        std::error_code ignored;
        // The overload with an error code reports failure without throwing a filesystem error,
        // which must not leave a destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

constexpr const char* kUnset = nullptr;

// The null check has to come first, because building a std::string from a null pointer is
// undefined behaviour.
std::optional<std::string> Env(const char* value) {
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace

TEST(AppInfoTest, DataDirectoryComesFromXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // An empty or relative XDG_DATA_HOME is passed over just like an unset one, and a trailing
    // slash is not doubled. When HOME is no help either, the result is an empty string.
    const Case cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/com.sorvane.glimmora"},
        {"/xdg/data/", "/home/ann", "/xdg/data/com.sorvane.glimmora"},
        {"", "/home/ann", "/home/ann/.local/share/com.sorvane.glimmora"},
        {kUnset, "/home/ann", "/home/ann/.local/share/com.sorvane.glimmora"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/com.sorvane.glimmora"}, // relative: ignored
        {kUnset, kUnset, ""},                                                          // never relative
        {"relative/data", "relative/home", ""},
    };
    for (const Case& c : cases) {
        // Both variables are set before AppInfo is constructed and restored at the end of each
        // round, so no case sees the previous one's values.
        ScopedEnv xdg("XDG_DATA_HOME", Env(c.xdg));
        ScopedEnv home("HOME", Env(c.home));
        AppInfo info;
        EXPECT_EQ(info.PersistentDataPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(AppInfoTest, DataDirectoryFollowsTheIdentifierUntilAPathIsSet) {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    AppInfo info;
    EXPECT_EQ(info.Identifier(), "com.sorvane.glimmora");
    EXPECT_EQ(info.Version(), "1.0.3");
    info.SetIdentifier("com.example.other");
    EXPECT_EQ(info.PersistentDataPath(), "/xdg/com.example.other");
    // A path set explicitly is used as it stands: no identifier is appended.
    info.SetPersistentDataPath("/chosen/place");
    EXPECT_EQ(info.PersistentDataPath(), "/chosen/place");
}

TEST(AppInfoTest, EnsureCreatesTheDataDirectoryWithItsParents) {
    TempDir dir;
    AppInfo info;
    info.SetPersistentDataPath(dir.Path() + "/a/b/c");
    EXPECT_TRUE(info.EnsurePersistentDataPath());
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() + "/a/b/c"));
    EXPECT_TRUE(info.EnsurePersistentDataPath()); // already there
}

TEST(AppInfoTest, EnsureReportsADataDirectoryThatCannotBeCreated) {
    TempDir dir;
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // loop starts.
    std::ofstream(dir.Path() + "/file") << "in the way";
    CaptureSink sink;
    // The sink is a local registered by address and has to be removed before it goes out of scope.
    // The checks in between are EXPECT, not ASSERT, so a failure cannot skip the removal.
    Log::AddSink(&sink);
    // First the path itself is a file, then its parent is. The order counts: the sink keeps
    // earlier messages, and the longer path contains the shorter, so the other way round the
    // second check could be met by the first message.
    for (const std::string& path : {dir.Path() + "/file", dir.Path() + "/file/below"}) {
        AppInfo info;
        info.SetPersistentDataPath(path);
        EXPECT_FALSE(info.EnsurePersistentDataPath()) << path;
        EXPECT_TRUE(sink.ContainsSubstring(LogLevel::Error, path)) << path;
    }
    Log::RemoveSink(&sink);
}

TEST(AppInfoTest, PathJoinPutsExactlyOneSeparatorBetweenParts) {
    struct Case {
        const char* a;
        const char* b;
        const char* joined;
    };
    // An empty side adds no separator, and an absolute second part replaces the first entirely.
    const Case cases[] = {
        {"/data", "data.dat", "/data/data.dat"}, {"/data/", "data.dat", "/data/data.dat"},
        {"", "data.dat", "data.dat"},            {"/data", "", "/data"},
        {"/data", "/abs/x", "/abs/x"},           {"rel", "sub/file", "rel/sub/file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppInfo::PathJoin(c.a, c.b), c.joined) << c.a << " + " << c.b;
    }
}

struct LocaleCase {
    const char* locale;
    const char* language;
};

class AppInfoLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(AppInfoLocaleTest, LocaleNameMapsToItsLanguage) {
    // Compares names rather than enumerators, so a failure prints readable languages.
    EXPECT_STREQ(ToString(AppInfo::LanguageFromLocale(GetParam().locale)), GetParam().language);
}

// Letter case, region, encoding and modifier do not affect the result. C, POSIX and an empty name
// count as English, while a real locale without a matching language gives Unknown.
INSTANTIATE_TEST_SUITE_P(Locales, AppInfoLocaleTest,
                         ::testing::Values(LocaleCase{"ko_KR.UTF-8", "Korean"}, LocaleCase{"KO", "Korean"},
                                           LocaleCase{"vi_VN", "Vietnamese"}, LocaleCase{"ru_RU.KOI8-R", "Russian"},
                                           LocaleCase{"zh_CN.GB18030", "Chinese"}, LocaleCase{"zh_TW", "Chinese"},
                                           LocaleCase{"pt_BR", "Portuguese"}, LocaleCase{"pt-BR", "Portuguese"},
                                           LocaleCase{"pt_PT.UTF-8", "Portuguese"},
                                           LocaleCase{"en_US.UTF-8", "English"}, LocaleCase{"en_GB", "English"},
                                           LocaleCase{"C", "English"}, LocaleCase{"C.UTF-8", "English"},
                                           LocaleCase{"POSIX", "English"}, LocaleCase{"", "English"},
                                           LocaleCase{"fr_FR", "French"}, LocaleCase{"de_DE@euro", "German"},
                                           LocaleCase{"ja_JP.eucJP", "Japanese"}, LocaleCase{"es_MX", "Spanish"},
                                           LocaleCase{"it_IT", "Italian"}, LocaleCase{"nl_NL", "Unknown"},
                                           LocaleCase{"sr@latin", "Unknown"},
                                           LocaleCase{"kok_IN", "Unknown"})); // "kok" is not "ko"

TEST(AppInfoTest, SystemLanguageTakesTheFirstSetLocaleVariable) {
    struct Case {
        const char* language; // LANGUAGE
        const char* all;      // LC_ALL
        const char* messages; // LC_MESSAGES
        const char* lang;     // LANG
        SystemLanguage expected;
    };
    // LANGUAGE outranks LC_ALL, then come LC_MESSAGES and LANG; an empty variable is skipped.
    // LANGUAGE is a colon-separated list whose first non-empty entry counts, so ":de:en" gives
    // German. An unsupported locale stays Unknown; English is the result when nothing is set.
    const Case cases[] = {
        {"vi:en", "ko_KR.UTF-8", "ru_RU", "en_US", SystemLanguage::Vietnamese},
        {":de:en", kUnset, kUnset, kUnset, SystemLanguage::German},
        {"", "ko_KR.UTF-8", "ru_RU", "en_US", SystemLanguage::Korean},
        {kUnset, "", "ru_RU.UTF-8", "en_US", SystemLanguage::Russian},
        {kUnset, kUnset, kUnset, "pt_BR.UTF-8", SystemLanguage::Portuguese},
        {kUnset, kUnset, kUnset, "nl_NL", SystemLanguage::Unknown},
        {kUnset, kUnset, kUnset, kUnset, SystemLanguage::English},
    };
    for (const Case& c : cases) {
        ScopedEnv language("LANGUAGE", Env(c.language));
        ScopedEnv all("LC_ALL", Env(c.all));
        ScopedEnv messages("LC_MESSAGES", Env(c.messages));
        ScopedEnv lang("LANG", Env(c.lang));
        EXPECT_STREQ(ToString(AppInfo().GetSystemLanguage()), ToString(c.expected))
            << (c.language ? c.language : "-") << " " << (c.all ? c.all : "-") << " "
            << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST(AppInfoTest, LanguageOverrideWinsOverTheEnvironmentUntilCleared) {
    // Unset explicitly, as a value on the machine running the test would outrank the LC_ALL below.
    ScopedEnv language("LANGUAGE", std::nullopt);
    ScopedEnv all("LC_ALL", "ko_KR.UTF-8");
    AppInfo info;
    info.SetSystemLanguageOverride(SystemLanguage::Russian);
    EXPECT_EQ(info.GetSystemLanguage(), SystemLanguage::Russian);
    EXPECT_EQ(AppInfo().GetSystemLanguage(), SystemLanguage::Korean); // another instance shares nothing
    info.ClearSystemLanguageOverride();
    EXPECT_EQ(info.GetSystemLanguage(), SystemLanguage::Korean);
}

TEST(AppInfoTest, EveryLanguageHasItsOwnName) {
    std::vector<std::string> names;
    // Walks the enumerators from 0 to Italian, so a language added after Italian is not covered
    // until this bound moves.
    for (int32_t i = 0; i <= static_cast<int32_t>(SystemLanguage::Italian); ++i) {
        names.emplace_back(ToString(static_cast<SystemLanguage>(i)));
    }
    for (size_t i = 0; i < names.size(); ++i) {
        for (size_t j = i + 1; j < names.size(); ++j) {
            EXPECT_NE(names[i], names[j]) << "languages " << i << " and " << j;
        }
    }
}
