/*
 * Reads and writes settings in the current engine's preference store, and adds small helpers for
 * reachability, timers and label colours. Setters build a key, write one value and flush; getters
 * build a key and fall back to the caller's default. The short forms mostly forward to the `Data`
 * forms with the child "none". Doubles and bools have no store type of their own here, so they are
 * converted on the way in and out.
 */
#include "framework/pattern/UtilGame.h"

#include <cmath>
#include <optional>

#include "engine/base/Culture.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Parse.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/sdk/Reachability.h"
#include "engine/ui/TextLabel.h"

namespace {

// Fetched anew on each call, so no reference to the store outlives the engine instance that was
// current.
engine::PreferenceStore& Prefs() {
    return engine::Engine::Current().Prefs();
}

// Invariant on both sides, so a double written under one culture reads back under another.
std::string DoubleToStored(double value) {
    return engine::ToText(value, "R", &engine::Culture::Invariant());
}

// Returns an empty optional rather than 0 on failure, so callers can tell a stored zero from a
// missing value and apply their own default.
std::optional<double> StoredToDouble(const std::string& text) {
    double value = 0;
    if (text.empty() || !engine::TryParseDouble(text, value, engine::Culture::Invariant())) {
        return std::nullopt;
    }
    return value;
}

// Gives -1 for a character that is no hex digit, since 0 is a valid result.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Accepts only the '#' forms, so a colour name fails. "#F80" has three channels, 15 * 17 = 255, 8
// * 17 = 136 and 0, giving about (1, 0.533, 0) with alpha 1.
std::optional<engine::Color> ParseHtmlColor(std::string_view text) {
    if (text.empty() || text.front() != '#') {
        return std::nullopt;
    }
    text.remove_prefix(1);
    const size_t n = text.size();
    // Only these lengths are complete forms; the check also keeps the indexing below within the
    // text.
    if (n != 3 && n != 4 && n != 6 && n != 8) {
        return std::nullopt;
    }
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    // Starts at 1 so that a text without alpha digits yields an opaque colour.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < channels; ++i) {
        int value = 0;
        if (shortForm) {
            int d = HexDigit(text[i]);
            if (d < 0) {
                return std::nullopt;
            }
            value = d * 17; // "#F80" is "#FF8800"
        } else {
            int hi = HexDigit(text[2 * i]);
            int lo = HexDigit(text[2 * i + 1]);
            if (hi < 0 || lo < 0) {
                return std::nullopt;
            }
            value = hi * 16 + lo;
        }
        c[i] = static_cast<float>(value) / 255.0f;
    }
    return engine::Color(c[0], c[1], c[2], c[3]);
}

} // namespace

// Key "a" and child "b" under the identifier "id" give "a_b_id". Saved settings are found by this
// exact text, so changing the order or the separators makes existing ones unreachable.
std::string UtilGame::CompositeKey_(std::string_view key, std::string_view child) {
    const std::string& id = engine::Engine::Current().GetAppInfo().Identifier();
    std::string out;
    out.reserve(key.size() + child.size() + id.size() + 2);
    out.append(key).append("_").append(child).append("_").append(id);
    return out;
}

void UtilGame::SetDataString(const std::string& key, const std::string& value, const std::string& child) {
    Prefs().SetString(CompositeKey_(key, child), value);
    Prefs().Flush();
}

// Here `child` comes before `defaultValue`, the reverse of the other getters. Both are strings, so
// swapped arguments still compile.
std::string UtilGame::GetDataString(const std::string& key, const std::string& child, const std::string& defaultValue) {
    return Prefs().GetString(CompositeKey_(key, child), defaultValue);
}

void UtilGame::SetDataInt(const std::string& key, int32_t value, const std::string& child) {
    Prefs().SetInt(CompositeKey_(key, child), value);
    Prefs().Flush();
}

int32_t UtilGame::GetDataInt(const std::string& key, int32_t defaultValue, const std::string& child) {
    return Prefs().GetInt(CompositeKey_(key, child), defaultValue);
}

void UtilGame::SetDataFloat(const std::string& key, float value, const std::string& child) {
    Prefs().SetFloat(CompositeKey_(key, child), value);
    Prefs().Flush();
}

float UtilGame::GetDataFloat(const std::string& key, float defaultValue, const std::string& child) {
    return Prefs().GetFloat(CompositeKey_(key, child), defaultValue);
}

void UtilGame::SetDataDouble(const std::string& key, double value) {
    const std::string& id = engine::Engine::Current().GetAppInfo().Identifier();
    Prefs().SetString(key + "_" + id, DoubleToStored(value));
    Prefs().Flush();
}

// The default is a float widened to double, so a default of 0.1f comes back as about
// 0.10000000149, not 0.1.
double UtilGame::GetDataDouble(const std::string& key, float defaultValue, const std::string& child) {
    // A value of another kind, or text that is not a number, counts as absent.
    return StoredToDouble(Prefs().GetString(CompositeKey_(key, child))).value_or(static_cast<double>(defaultValue));
}

void UtilGame::SetDataBool(const std::string& key, bool value, const std::string& child) {
    Prefs().SetInt(CompositeKey_(key, child), value ? 1 : 0);
    Prefs().Flush();
}

// The default goes through the same 1 or 0 form as stored values, so an absent key returns it
// unchanged.
bool UtilGame::GetDataBool(const std::string& key, bool defaultValue, const std::string& child) {
    return Prefs().GetInt(CompositeKey_(key, child), defaultValue ? 1 : 0) != 0;
}

void UtilGame::SetInt(const std::string& key, int32_t value) {
    SetDataInt(key, value, "none");
}
int32_t UtilGame::GetInt(const std::string& key, int32_t defaultValue) {
    return GetDataInt(key, defaultValue, "none");
}
void UtilGame::SetFloat(const std::string& key, float value) {
    SetDataFloat(key, value, "none");
}
float UtilGame::GetFloat(const std::string& key, float defaultValue) {
    return GetDataFloat(key, defaultValue, "none");
}

// Writes the same key and text form that GetDataDouble reads with the child "none".
void UtilGame::SetDouble(const std::string& key, double value) {
    Prefs().SetString(NoneKey_(key), DoubleToStored(value));
    Prefs().Flush();
}

double UtilGame::GetDoubleU(const std::string& key, double defaultValue) {
    return StoredToDouble(Prefs().GetString(NoneKey_(key))).value_or(defaultValue);
}

void UtilGame::SetBool(const std::string& key, bool value) {
    SetDataBool(key, value, "none");
}
bool UtilGame::GetBool(const std::string& key, bool defaultValue) {
    return GetDataBool(key, defaultValue, "none");
}
void UtilGame::SetString(const std::string& key, const std::string& value) {
    SetDataString(key, value, "none");
}
std::string UtilGame::GetString(const std::string& key, const std::string& defaultValue) {
    return GetDataString(key, "none", defaultValue);
}

bool UtilGame::isHashkey(const std::string& key) {
    return Prefs().HasKey(NoneKey_(key));
}
bool UtilGame::isHashkeyData(const std::string& key, const std::string& child) {
    return Prefs().HasKey(CompositeKey_(key, child));
}
void UtilGame::DeleteKey(const std::string& key) {
    Prefs().DeleteKey(NoneKey_(key));
}
void UtilGame::DeleteKeyData(const std::string& key, const std::string& child) {
    Prefs().DeleteKey(CompositeKey_(key, child));
}

bool UtilGame::HasInternet() {
    if (!IsConnectionNetwork()) {
        engine::Log::Info("Error. Check internet connection!");
        return false;
    }
    return true;
}

bool UtilGame::IsConnectionNetwork() {
    return engine::sdk::Reachability::Current().IsReachable();
}

// Both times lie on the same date, so comparing hour, minute and second is enough, and fractions
// of a second are ignored. At 10:58:30 with a target of 11:00:00 the difference is 3600 - 3480 -
// 30 = 90, and the result is 92.
int32_t UtilGame::getSecondsLeft(int32_t hours, int32_t minutes, int32_t seconds) {
    const engine::DateTime now = engine::DateTime::Now();
    const engine::DateTime target(now.Year(), now.Month(), now.Day(), hours, minutes, seconds);
    const int32_t diff =
        (target.Hour() - now.Hour()) * 3600 + (target.Minute() - now.Minute()) * 60 + (target.Second() - now.Second());
    engine::Log::Info("DAY 02: " + engine::ToText(diff));
    // The 2 is added only to a positive difference, so the result is either 0 or at least 3.
    return diff > 0 ? diff + 2 : 0;
}

bool UtilGame::CheckedTimer(std::string_view date) {
    engine::Log::Info("DATE : parse: " + std::string(date));
    engine::DateTime parsed;
    if (!engine::DateTime::TryParse(date, parsed)) {
        return false;
    }
    // Whole instants: comparing day, month and year each on its own counts a date months ahead as past.
    const engine::DateTime now = engine::DateTime::Now();
    // The comparison is strict: an instant equal to the current one returns false.
    if (now > parsed) {
        engine::Log::Info("DATE: " + now.ToString());
        return true;
    }
    return false;
}

void UtilGame::SetTextColor(engine::TextLabel& text, std::string_view color) {
    if (auto parsed = ParseHtmlColor(color)) {
        text.SetColor(*parsed);
    }
}

// Rebuilding the date with second 0 drops seconds and fractions before minutes are added. 10:05:40
// with 2.9 becomes 10:05:00 and then 10:07:00, while 10:00:40 stops at 10:00:00.
engine::DateTime UtilGame::NewTimeNow(engine::DateTime dateTime, float minuteNow) {
    engine::DateTime result(dateTime.Year(), dateTime.Month(), dateTime.Day(), dateTime.Hour(), dateTime.Minute(), 0);
    if (result.Minute() >= 1) {
        // Truncation is toward zero, so -1.5 moves the time back by one minute.
        result = result.AddMinutes(std::trunc(static_cast<double>(minuteNow)));
    }
    return result;
}
