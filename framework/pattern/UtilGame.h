#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/DateTime.h"

namespace engine {
class TextLabel;
}

/// Static preference functions over the platform preference store. A setting lives under a composite key:
/// key + "_" + child + "_" + the application identifier (the "none" forms use the child "none").
/// Every setter flushes the store to disk right after writing; getters and deletions do not flush.
///
/// The store keeps ints, floats and texts. A bool is kept as the int 1 or 0, and any non-zero int reads
/// as true. A double is kept as the shortest invariant text that reads back as the same double ("0.1",
/// "1E+300", "-0", "NaN", "Infinity"), so that it round-trips exactly.
class UtilGame {
public:
    UtilGame() = default;

    static constexpr int32_t KEY_POPUP_STORY = 1;
    static constexpr int32_t KEY_POPUP_VERSUS = 2;
    static constexpr int32_t KEY_POPUP_TOURNAMENT = 3;
    static constexpr int32_t KEY_POPUP_TRAINING = 4;
    static constexpr int32_t KEY_POPUP_TRANINING = -1000;
    static constexpr const char* KEY_NOTIFILECATION = "KEY_NOTIFILECATION_";
    static constexpr const char* KEY_REMOVEADS = "KEY_REMOVEADS_AAA";
    static constexpr const char* KEY_NEWVERSION = "KEY_NEWVERSION";
    static constexpr float MAX_SLIDER = 600.0f;
    static constexpr const char* KEY_SOUND = "enable_audio";
    static constexpr const char* KEY_VIRATE = "key_virate";
    static constexpr const char* KEY_MUSIC = "enable_music";
    static constexpr const char* KEY_LANGUAGE = "KEY_LANGUAGE";

    // --- Under the composite key ---------------------------------------------------------------------
    static void SetDataString(const std::string& key, const std::string& value, const std::string& child);
    static std::string GetDataString(const std::string& key, const std::string& child, const std::string& defaultValue);
    static void SetDataInt(const std::string& key, int32_t value, const std::string& child);
    static int32_t GetDataInt(const std::string& key, int32_t defaultValue, const std::string& child);
    static void SetDataFloat(const std::string& key, float value, const std::string& child);
    static float GetDataFloat(const std::string& key, float defaultValue, const std::string& child);
    /// The one setter without a child: it writes under key + "_" + identifier, which GetDataDouble never
    /// reads; SetDouble and GetDoubleU are the matching pair.
    static void SetDataDouble(const std::string& key, double value);
    static double GetDataDouble(const std::string& key, float defaultValue, const std::string& child);
    static void SetDataBool(const std::string& key, bool value, const std::string& child);
    static bool GetDataBool(const std::string& key, bool defaultValue, const std::string& child);

    // --- Under the "none" key ------------------------------------------------------------------------
    static void SetInt(const std::string& key, int32_t value);
    static int32_t GetInt(const std::string& key, int32_t defaultValue);
    static void SetFloat(const std::string& key, float value);
    static float GetFloat(const std::string& key, float defaultValue);
    static void SetDouble(const std::string& key, double value);
    static double GetDoubleU(const std::string& key, double defaultValue);
    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key, bool defaultValue);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key, const std::string& defaultValue);

    static bool isHashkey(const std::string& key);
    static bool isHashkeyData(const std::string& key, const std::string& child);
    static void DeleteKey(const std::string& key);
    static void DeleteKeyData(const std::string& key, const std::string& child);

    // --- Other utilities -----------------------------------------------------------------------------
    /// False, after logging "Error. Check internet connection!", when the internet is not reachable.
    static bool HasInternet();
    /// HasInternet without the log line.
    static bool IsConnectionNetwork();
    /// Seconds from now to today's given time of day, plus 2; 0 once that time has come. Logs "DAY 02: "
    /// and the raw difference. An hour, minute or second out of range throws ArgumentOutOfRangeException.
    static int32_t getSecondsLeft(int32_t hours, int32_t minutes, int32_t seconds);
    /// Whether today is past the parsed date: the current day of month is greater, else the month, else the
    /// year (current culture parsing). False for a text that is not a date.
    static bool CheckedTimer(std::string_view date);
    /// Sets an HTML colour ("#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA") on the label; a text that does not parse
    /// leaves the colour as it was.
    static void SetTextColor(engine::TextLabel& text, std::string_view color);
    /// `dateTime` at seconds 0, moved on by the whole minutes of `minuteNow` when its minute is at least 1
    /// (a minute of 0 is kept as is). Carries go by the calendar: 60 minutes or more move into the next hours
    /// (the remainder stays as minutes), hour 24 is midnight of the next day, and the day after a month's
    /// last day is the first of the next month (or year).
    static engine::DateTime NewTimeNow(engine::DateTime dateTime, float minuteNow);

private:
    static std::string CompositeKey_(std::string_view key, std::string_view child);
    static std::string NoneKey_(std::string_view key) { return CompositeKey_(key, "none"); }
};
