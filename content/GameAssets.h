#pragma once
#include "engine/core/Engine.h"
#include <string>

namespace engine {
class Engine;
class Sprite;
} // namespace engine

namespace Dev::Scripts::Controller {
class SoundManager;
}

namespace content {

/// Names of the shared data assets.
namespace assets {
inline constexpr const char* kPools = "pools";
inline constexpr const char* kLoadingScreenEvent = "loadingScreenEvent";
inline constexpr const char* kLoadingDone = "loadingDone";
inline constexpr const char* kFlyCoinEvent = "flyCoinEvent";
inline constexpr const char* kButtonClickEvent = "buttonClickEvent";
inline constexpr const char* kMoney = "money";
inline constexpr const char* kFirstPlay = "firstPlay";
inline constexpr const char* kCurrentLevel = "currentLevel";
inline constexpr const char* kChosenPrincess = "chosenPrincess";
inline constexpr const char* kMusicSetting = "musicSetting";
inline constexpr const char* kSoundSetting = "soundSetting";
inline constexpr const char* kVibrationSetting = "vibrationSetting";
inline constexpr const char* kSoundManager = "SoundManager";
inline constexpr const char* kLevelsData = "LevelsData";
/// The interface string table.
inline constexpr const char* kUiTable = "UI";
/// Mixer buses the settings silence.
inline constexpr const char* kMusicBus = "Music";
inline constexpr const char* kSfxBus = "Sfx";
} // namespace assets

/// A registered asset by name (one of `assets::k...`); registration is the content's own, so it is there.
template <class T> T& Asset(const char* name) {
    return *engine::Engine::Current().LoadAsset<T>(name);
}

/// Registers the variables, events, the pool, the sound table, the fonts and the string tables.
void RegisterGameAssets(engine::Engine& engine);

/// Fills the table from JSON (entry name to {"clip": file, "volume": v}; Blink an array of them); clips are
/// the engine assets "sounds/<file>" read from `clipDir`. False, with the reason logged, when the table cannot
/// be read; entries that are missing or malformed are logged and left empty.
bool LoadSoundTable(engine::Engine& engine, Dev::Scripts::Controller::SoundManager& table, const std::string& path,
                    const std::string& clipDir);

/// The sprite of a built picture by its name ("ui/home_bg"); throws KeyNotFoundException naming a missing one.
engine::Sprite& Art(const std::string& relative);

} // namespace content
