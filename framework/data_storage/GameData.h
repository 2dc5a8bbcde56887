/*
 * Gives the program one shared, lazily opened DataStorage with typed accessors over it. Every
 * accessor goes through Storage, so even a plain getter may open and recover the file. Setters
 * change only the tree in memory until Save is called. Clear drops the store without saving:
 * unsaved changes are lost, while writes already queued keep what they need.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/data_storage/DataStorage.h"

namespace Sorvane::DataStorage {

/// The one way to the framework's persistent store "data.dat": typed reads with a default, writes in
/// memory, and Save to write the file. The store is opened on first use.
class GameData {
public:
    // These strings are the keys inside the data file; after changing one, the value saved under
    // the old key is no longer found and its getter returns the default.
    static constexpr const char* STORY_SHOWN = "story_shown";
    static constexpr const char* IS_RATED = "is_rated";
    static constexpr const char* GAME_SESSION_COUNT = "game_session_count";
    static constexpr const char* TUT_SCENARIO = "saved_tutorial_scenario";
    static constexpr const char* TUT_STEP = "tut_step";
    static constexpr const char* LAST_LOGIN_TIME_KEY = "LAST_LOGIN_TIME";
    static constexpr const char* LAST_ACTIVE_TIME_KEY = "LAST_ACTIVE_TIME";
    static constexpr const char* MUSIC_KEY = "MUSIC";
    static constexpr const char* SOUND_KEY = "SOUND";
    static constexpr const char* VIBRATION_KEY = "VIBRATION";

    // The reference is valid until Clear destroys the store, so fetch it anew instead of keeping
    // it.
    static DataStorage& Storage();
    template <class T> static T Get(const std::string& key, T defaultValue) {
        return Storage().Get<T>(key, std::move(defaultValue));
    }
    template <class T> static void Set(const std::string& key, const T& data) { Storage().Set<T>(key, data); }
    static void Save() { Storage().Save(); }
    /// Forgets the open store; the next use reads "data.dat" again.
    static void Clear() { _storage.reset(); }
    static void Load(IDataPersistent& dataPersistent, bool root) { Storage().Load(dataPersistent, root); }
    static void Store(IDataPersistent& dataPersistent, bool root) { Storage().Store(dataPersistent, root); }

    static bool StoryShown() { return Get<bool>(STORY_SHOWN, false); }
    static void SetStoryShown(bool v) { Set<bool>(STORY_SHOWN, v); }
    static bool IsRated() { return Get<bool>(IS_RATED, false); }
    static void SetIsRated(bool v) { Set<bool>(IS_RATED, v); }
    static int32_t GameSessionCount() { return Get<int32_t>(GAME_SESSION_COUNT, 0); }
    static void SetGameSessionCount(int32_t v) { Set<int32_t>(GAME_SESSION_COUNT, v); }
    // The default -1 keeps a scenario that was never stored distinct from scenario 0.
    static int32_t TutScenario() { return Get<int32_t>(TUT_SCENARIO, -1); }
    static void SetTutScenario(int32_t v) { Set<int32_t>(TUT_SCENARIO, v); }
    static int32_t TutStep() { return Get<int32_t>(TUT_STEP, 0); }
    static void SetTutStep(int32_t v) { Set<int32_t>(TUT_STEP, v); }
    /// Seconds; kept in the store as a 64-bit count of ticks (10,000,000 a second).
    static double LastLoginTime() { return static_cast<double>(Get<int64_t>(LAST_LOGIN_TIME_KEY, 0)) / 10000000.0; }
    // The cast cuts off fractions of a tick: 1.5 seconds become 15,000,000 ticks, and 0.00000019
    // becomes 1. The value must stay within about 922 billion seconds either way, the range of the
    // 64-bit count.
    static void SetLastLoginTime(double seconds) {
        Set<int64_t>(LAST_LOGIN_TIME_KEY, static_cast<int64_t>(seconds * 10000000.0));
    }
    // An absent key reads as 0 seconds, the same as a stored zero.
    static double LastActiveTime() { return static_cast<double>(Get<int64_t>(LAST_ACTIVE_TIME_KEY, 0)) / 10000000.0; }
    static void SetLastActiveTime(double seconds) {
        Set<int64_t>(LAST_ACTIVE_TIME_KEY, static_cast<int64_t>(seconds * 10000000.0));
    }
    // Music, sound and vibration read as on until a value is stored, unlike the flags above, which
    // read as off.
    static bool Music() { return Get<bool>(MUSIC_KEY, true); }
    static void SetMusic(bool v) { Set<bool>(MUSIC_KEY, v); }
    static bool Sound() { return Get<bool>(SOUND_KEY, true); }
    static void SetSound(bool v) { Set<bool>(SOUND_KEY, v); }
    static bool Vibration() { return Get<bool>(VIBRATION_KEY, true); }
    static void SetVibration(bool v) { Set<bool>(VIBRATION_KEY, v); }

private:
    inline static std::unique_ptr<DataStorage> _storage;
};

} // namespace Sorvane::DataStorage
