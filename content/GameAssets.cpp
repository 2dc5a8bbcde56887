/*
 * Registers the game's shared data assets with the engine and gives the content code its lookups
 * for pictures and sounds. RegisterGameAssets names the pool, events, saved variables, hooks,
 * sound table and fonts, then loads the interface strings. Most entries pair a name with a
 * function that fills the object in, so those functions carry their own copies of what they need.
 * LoadSoundTable is the filler of the sound table and registers sound clips as it meets them,
 * while Art finds a sprite in the art library or among the engine's assets.
 */
#include "content/GameAssets.h"

#include "engine/render/ArtLibrary.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "content/scenes/PlayScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Exception.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/JsonInput.h"
#include "engine/platform/Localization.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/FontAsset.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Sprite.h"
#include "framework/events/Event.h"
#include "framework/events/FlyCoinEvent.h"
#include "framework/events/LoadingScreenEvent.h"
#include "framework/object_pooling/Pools.h"
#include "framework/variables/BooleanVariable.h"
#include "framework/variables/IntegerVariable.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "game/sound/SoundManager.h"

namespace content {

using Dev::Scripts::Controller::AudioSfx;
using Dev::Scripts::Controller::SoundManager;
using engine::Engine;

namespace {

const std::string kAssetDir = GLIMMORA_ASSET_DIR;
const std::string kResourceDir = GLIMMORA_RESOURCE_DIR;

// The filler keeps `name` as a bare pointer, so the text must outlive the registration; the
// constants in `assets` do. The initial value is copied and goes into both the initial and the
// runtime field, so a variable starts out at its default.
template <class T, class V> void Variable(Engine& engine, const char* name, V initial, bool raise = false) {
    engine.RegisterAsset<T>(name, [name, initial, raise](T& v) {
        v.id = name;
        v.isSavable = true;
        v.isRaiseEvent = raise;
        v.initializeValue = initial;
        v.runtimeValue = initial;
    });
}

void RegisterSounds(Engine& engine) {
    engine.RegisterAsset<SoundManager>(assets::kSoundManager, [](SoundManager& table) {
        LoadSoundTable(Engine::Current(), table, kResourceDir + "/SoundManager.json", kAssetDir + "/sounds");
    });
}

void RegisterFonts(Engine& engine) {
    // Families, not files: the CJK faces are found inside the installed collection and only that face opens.
    const std::pair<const char*, const char*> fonts[] = {{"Font_EN", "en"}, {"Font_KO", "ko"}, {"Font_VI", "vi"},
                                                         {"Font_RU", "ru"}, {"Font_ZH", "zh"}, {"Font_BR", "pt-BR"}};
    for (const auto& [name, code] : fonts) {
        engine::FontLibrary::FamilyRequest request = engine::FontLibrary::FamilyForLanguage(code);
        // The request is a local of the loop, so the filler takes a copy rather than a reference.
        engine.RegisterAsset<engine::FontAsset>(name, [request](engine::FontAsset& font) {
            font.SetFamily(request.family);
            font.SetLanguage(request.language);
        });
    }
}

} // namespace

engine::Sprite& Art(const std::string& relative) {
    // The atlases of the art pipeline first; single rendered pictures where there are still some.
    auto& library = Engine::Current().GetService<engine::ArtLibrary>();
    // The open test comes first, so Has is not asked of a library that was not opened. A picture
    // the library lacks falls through to the engine asset "art/" plus the name, and a miss there
    // throws.
    if (library.IsOpen() && library.Has(relative)) {
        return library.Get(relative);
    }
    auto* sprite = Engine::Current().LoadAsset<engine::Sprite>("art/" + relative);
    if (!sprite) {
        throw engine::KeyNotFoundException("No picture art/" + relative);
    }
    return *sprite;
}

bool LoadSoundTable(Engine& engine, SoundManager& table, const std::string& path, const std::string& clipDir) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json root;
    std::string error;
    // A file that did not open stops at the first test, before Parse runs, so `error` is still
    // empty and the log line ends without a reason. The return below comes before any write to the
    // table, which keeps its former contents.
    if (!in || !engine::JsonInput::Parse(text.str(), path, root, error) || !root.is_object()) {
        engine::Log::Error("Sound table " + path + " cannot be read" + (error.empty() ? std::string() : ": " + error));
        return false;
    }
    // Turns one JSON entry into a sound. An entry without a text "clip" is logged and gives a
    // default AudioSfx, so one bad entry does not stop the rest of the table.
    auto entry = [&](const nlohmann::json& item, const std::string& name) {
        AudioSfx sfx;
        if (!item.is_object() || !item.contains("clip") || !item["clip"].is_string()) {
            engine::Log::Error("Sound table: entry " + name + " has no clip");
            return sfx;
        }
        const std::string clip = item["clip"].get<std::string>();
        const std::string asset = "sounds/" + clip;
        if (!engine.LoadAsset<engine::AudioClip>(asset)) {
            const std::string file = clipDir + "/" + clip;
            engine.RegisterAsset<engine::AudioClip>(asset, [file](engine::AudioClip& c) { c.LoadWav(file); });
        }
        sfx.audio = engine.LoadAsset<engine::AudioClip>(asset);
        // A missing or non-numeric volume leaves the default of AudioSfx in place.
        if (item.contains("volume") && item["volume"].is_number()) {
            sfx.volume = item["volume"].get<float>();
        }
        return sfx;
    };
    std::pair<const char*, AudioSfx*> singles[] = {
        {"BGStory", &table.BGStory},   {"BGBattle", &table.BGBattle}, {"Tap", &table.Tap},
        {"Flippage", &table.Flippage}, {"Brush1", &table.Brush1},     {"Flash", &table.Flash},
        {"Spin", &table.Spin},         {"Score", &table.Score},
    };
    for (auto& [name, slot] : singles) {
        *slot = entry(root.value(name, nlohmann::json()), name);
    }
    // Cleared first, so a second load replaces the list instead of adding to it. Without a "Blink"
    // key the loop does not run and the list stays empty.
    table.Blink.clear();
    for (const auto& item : root.value("Blink", nlohmann::json::array())) {
        table.Blink.push_back(entry(item, "Blink"));
    }
    return true;
}

// RegisterContent calls this before the dress-up, story and contest register their hooks, so the
// PlaySceneHooks asset is in place by then.
void RegisterGameAssets(Engine& engine) {
    engine.RegisterAsset<Sorvane::ObjectPooling::Pools>(assets::kPools);
    engine.RegisterAsset<Sorvane::Events::LoadingScreenEvent>(assets::kLoadingScreenEvent);
    engine.RegisterAsset<Sorvane::Events::Event>(assets::kLoadingDone);
    engine.RegisterAsset<Sorvane::Events::Event>(assets::kButtonClickEvent);
    engine.RegisterAsset<Sorvane::Events::FlyCoinEvent>(assets::kFlyCoinEvent);

    Variable<Sorvane::Variables::BooleanVariable>(engine, assets::kFirstPlay, true);
    Variable<Sorvane::Variables::IntegerVariable>(engine, assets::kCurrentLevel, 1);
    Variable<Sorvane::Variables::IntegerVariable>(engine, assets::kChosenPrincess, 0);
    Variable<Sorvane::Variables::ShortDoubleVariable>(engine, assets::kMoney, Sorvane::DataType::ShortDouble(0), true);
    // Each is true while its setting is switched off; listeners silence the buses.
    Variable<Sorvane::Variables::BooleanVariable>(engine, assets::kMusicSetting, false, true);
    // The last argument sets isRaiseEvent, which the settings switch on and the progress variables
    // above leave off.
    Variable<Sorvane::Variables::BooleanVariable>(engine, assets::kSoundSetting, false, true);
    Variable<Sorvane::Variables::BooleanVariable>(engine, assets::kVibrationSetting, false, true);

    engine.RegisterAsset<PlaySceneHooks>("PlaySceneHooks");
    RegisterSounds(engine);
    RegisterFonts(engine);

    engine::Localization& localization = engine::Localization::Current();
    localization.SetAvailableLocales(engine::Localization::DefaultLocales());
    localization.LoadTableFile(assets::kUiTable, kResourceDir + "/strings/ui.json");
}

} // namespace content
