/*
 * Assembles the start scene in code: each builder creates an object, adds its components and fills
 * their fields from shared assets looked up by key. The objects that need wiring are held inactive
 * until their fields are set, so that nothing starts half-connected. The loading screen, the start
 * bar and the launcher do not point at each other; they meet through shared event, variable and
 * pool assets. The services are built first and the launcher last, when the listeners it relies on
 * are in place.
 */
#include "content/scenes/StartScene.h"

#include "content/GameAssets.h"
#include "content/scenes/GameUi.h"
#include "content/scenes/ServicesScene.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/FontAsset.h"
#include "engine/render/SliderFill.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "framework/events/Event.h"
#include "framework/events/EventListener.h"
#include "framework/events/LoadingScreenEvent.h"
#include "framework/events/LoadingScreenEventListener.h"
#include "framework/object_pooling/Pools.h"
#include "framework/ui/LoadingScreen.h"
#include "framework/variables/BooleanVariable.h"
#include "framework/variables/BooleanVariableListener.h"
#include "game/launcher/LauncherDev.h"
#include "game/launcher/PanelLoading.h"
#include "game/sound/SFXController.h"
#include "game/sound/SoundBG.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundMusic.h"
#include "game/sound/Vibration.h"
#include "game/ui/FontManager.h"
#include "game/ui/LanguageManager.h"

namespace content {

using engine::Engine;
using engine::GameObject;
namespace palette = ui::palette;

namespace {

/// A listener that passes a setting's value (true: switched off) to `apply`, also when it is enabled.
void ListenToSetting(GameObject& go, const char* setting, std::function<void(bool)> apply) {
    // Callers add this while `go` is inactive, so the event, setOnEnable and the response are all
    // in place before the listener is enabled and passes on the stored value.
    auto& listener = go.AddComponent<Sorvane::Variables::BooleanVariableListener>();
    listener.event = &Asset<Sorvane::Variables::BooleanVariable>(setting);
    listener.setOnEnable = true;
    listener.response.AddAuthored(&go, std::move(apply));
}

// Builds one object for music and one for effects, each with its own source and mixer bus, so that
// the two settings can silence them independently.
void BuildSound() {
    using Dev::Scripts::Controller::SoundManager;
    auto& table = Asset<SoundManager>(assets::kSoundManager);

    // The music object: its source's own clip, loop and play-when-created give home and story their music.
    GameObject& music = GameObject::Create("SoundBG");
    // Inactive until everything is set: the source starts playing when created, and the setting
    // listener applies its value when enabled, so clip, volume and bus have to be there first.
    music.SetActive(false);
    auto& source = music.AddComponent<engine::AudioSource>();
    source.SetBus(assets::kMusicBus);
    source.SetClip(table.BGStory.audio.Get());
    source.SetVolume(table.BGStory.volume);
    source.SetLoop(true);
    source.SetPlayOnCreate(true);
    auto& bg = music.AddComponent<Sorvane::Scripts::Sound::SoundBG>();
    // The player gets the same table and source that were used above, so it can later change what
    // this source plays.
    bg.soundManager = &table;
    bg.audioSource = &source;
    music.AddComponent<Sorvane::Scripts::Sound::SoundMusic>();
    // The bus, not the source: PlayAudio sets the source's volume from each clip.
    ListenToSetting(music, assets::kMusicSetting,
                    [](bool off) { engine::AudioMixer::Current().SetBusVolume(assets::kMusicBus, off ? 0.0f : 1.0f); });
    music.SetActive(true);

    // Unlike the music source, this one gets no clip, loop or automatic start here; the controller
    // receives it as its main source.
    GameObject& effects = GameObject::Create("SFXController");
    effects.SetActive(false);
    auto& effectSource = effects.AddComponent<engine::AudioSource>();
    effectSource.SetBus(assets::kSfxBus);
    effects.AddComponent<Dev::Scripts::Controller::SFXController>().mainAudio = &effectSource;
    // The setting stores "off", so it is turned round into a volume: true gives 0 and false gives
    // 1 for the whole effects bus.
    ListenToSetting(effects, assets::kSoundSetting,
                    [](bool off) { engine::AudioMixer::Current().SetBusVolume(assets::kSfxBus, off ? 0.0f : 1.0f); });
    // Vibration has no object of its own, so its listener lives here. The stored value means "off"
    // while SetAllowed takes a permission, hence the negation: a stored true becomes
    // SetAllowed(false).
    ListenToSetting(effects, assets::kVibrationSetting,
                    [](bool off) { Dev::Scripts::Controller::Vibration::SetAllowed(!off); });
    effects.SetActive(true);
}

void BuildLanguage() {
    GameObject& go = GameObject::Create("LanguageManager");
    go.SetActive(false);
    go.AddComponent<Dev::Scripts::Common::LanguageManager>();
    // On the kept-alive object, so that every scene's texts find the same fonts.
    auto& fonts = go.AddComponent<Dev::Scripts::UI::FontManager>();
    // The field and the asset key must agree in each line; a mismatch would show one language in
    // another's font.
    fonts.Font_EN = &Asset<engine::FontAsset>("Font_EN");
    fonts.Font_KO = &Asset<engine::FontAsset>("Font_KO");
    fonts.Font_VI = &Asset<engine::FontAsset>("Font_VI");
    fonts.Font_RU = &Asset<engine::FontAsset>("Font_RU");
    fonts.Font_ZH = &Asset<engine::FontAsset>("Font_ZH");
    fonts.Font_BR = &Asset<engine::FontAsset>("Font_BR");
    go.SetActive(true);
}

/// The framework's loading screen, kept alive: the launching panel with its bar, and the in-game cover
/// with its turning logo.
void BuildLoadingScreen() {
    GameObject& go = GameObject::Create("LoadingScreen");
    go.SetActive(false);
    // Order 100 puts this above the other canvases, such as the start canvas at 0 and the coin
    // canvas at 40, so it can cover a scene change.
    engine::Canvas& canvas = ui::RootCanvas("Canvas", 100);
    canvas.GetTransform().SetParent(&go.GetTransform(), false);
    // Only the canvas stays inactive once `go` is activated at the end. The listeners sit on `go`,
    // so they can receive the load event while nothing is drawn.
    canvas.GetGameObject().SetActive(false);
    engine::Transform& root = canvas.GetTransform();
    auto& group = canvas.GetGameObject().AddComponent<engine::CanvasGroup>();

    GameObject& launching = ui::Fill("Launching", root).GetGameObject();
    ui::Picture("Backdrop", launching.GetTransform(), {0, 0, 1080, 1920}, "ui/loading_bg");
    ui::Picture("TitleArt", launching.GetTransform(), {90, 1060, 900, 420}, "ui/title_art");
    engine::RectTransform& bar = ui::Rect("Progress", launching.GetTransform(), {140, 560, 800, 64});
    ui::Picture("Track", bar, {0, 0, 800, 64}, "ui/bar_track");
    // The fill has the same rectangle as the track, so a full bar covers it exactly. SliderFill
    // ties this picture to the slider, which means progress is shown by setting the slider's value
    // alone.
    engine::SpriteImage& fill = ui::Picture("Fill", bar, {0, 0, 800, 64}, "ui/bar_fill");
    auto& slider = bar.GetGameObject().AddComponent<engine::Slider>();
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    fill.GetGameObject().AddComponent<engine::SliderFill>().SetSlider(&slider);
    engine::TextLabel& percent =
        ui::Label("Percent", launching.GetTransform(), {0, 440, 1080, 100}, "0%", 54, engine::Color::white());

    GameObject& loading = ui::Fill("Loading", root).GetGameObject();
    ui::Picture("Cover", loading.GetTransform(), {0, 0, 1080, 1920}, "ui/cover_bg");
    // The centre is at 390 + 150 = 540 and 810 + 150 = 960, the middle of the 1080 x 1920
    // reference, so the logo turns on the spot in the middle of the screen.
    engine::SpriteImage& logo = ui::Picture("Logo", loading.GetTransform(), {390, 810, 300, 300}, "ui/logo_300");
    ui::Text("LoadingText", loading.GetTransform(), {0, 640, 1080, 100}, "loading", ui::kBodySize,
             engine::Color::white());

    // The screen finds nothing by name; it works on the parts handed over here, so a part that is
    // rebuilt or replaced above has to be assigned again below.
    auto& screen = go.AddComponent<Sorvane::UI::LoadingScreen>();
    screen.canvas = &canvas;
    screen.canvasGroup = &group;
    screen.launching = &launching;
    screen.progress = &slider;
    screen.txtLoading = &percent;
    screen.loading = &loading;
    screen.logo = &logo.GetTransform();
    screen.pools = &Asset<Sorvane::ObjectPooling::Pools>(assets::kPools);
    // Two listeners on the same object frame one load: the loading screen event begins it through
    // Load, and the loading-done event ends it through OnLoadingFinished.
    auto& load = go.AddComponent<Sorvane::Events::LoadingScreenEventListener>();
    load.event = &Asset<Sorvane::Events::LoadingScreenEvent>(assets::kLoadingScreenEvent);
    load.response.AddAuthored(screen, &Sorvane::UI::LoadingScreen::Load);
    auto& done = go.AddComponent<Sorvane::Events::EventListener>();
    done.event = &Asset<Sorvane::Events::Event>(assets::kLoadingDone);
    done.response.AddAuthored(screen, &Sorvane::UI::LoadingScreen::OnLoadingFinished);
    go.SetActive(true);
}

/// The start scene's own bar: the title art over a filling bar; it leads to the first play scene.
void BuildStartBar() {
    // Order 0 keeps this canvas below the loading screen, which can then cover it during the
    // change to the next scene.
    engine::Canvas& canvas = ui::RootCanvas("StartCanvas", 0);
    engine::Transform& root = canvas.GetTransform();
    ui::Picture("Background", root, {0, 0, 1080, 1920}, "ui/loading_bg");
    // Title art and bar use the same rectangles as the launching panel of the loading screen, so
    // the picture does not jump when that panel takes over. Change both places together.
    ui::Picture("TitleArt", root, {90, 1060, 900, 420}, "ui/title_art");
    engine::RectTransform& bar = ui::Rect("LoadingBar", root, {140, 560, 800, 64});
    ui::Picture("Track", bar, {0, 0, 800, 64}, "ui/bar_track");
    engine::SpriteImage& fill = ui::Picture("Fill", bar, {0, 0, 800, 64}, "ui/bar_fill");
    ui::Text("LoadingText", root, {0, 440, 1080, 100}, "loading", ui::kBodySize, engine::Color::white());

    GameObject& go = bar.GetGameObject();
    // Only the bar object is switched off while it is wired; the background and title art on the
    // canvas around it stay active.
    go.SetActive(false);
    auto& slider = go.AddComponent<engine::Slider>();
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    slider.SetValue(0);
    fill.GetGameObject().AddComponent<engine::SliderFill>().SetSlider(&slider);
    auto& panel = go.AddComponent<Dev::Scripts::Launcher::PanelLoading>();
    panel.firstPlay = &Asset<Sorvane::Variables::BooleanVariable>(assets::kFirstPlay);
    panel.slider = &slider;
    panel.timeLoad = 3.75f; // the mean speed is 1.25: about 3 s
    go.SetActive(true);
}

} // namespace

// The loading screen is built before the launcher, so that its listener already waits on the event
// asset the launcher holds. An event raised without a listener would bring up no loading screen.
void BuildStartScene() {
    BuildServiceObjects();
    BuildLoadingScreen();
    BuildLanguage();
    BuildSound();
    BuildStartBar();

    GameObject& go = GameObject::Create("LauncherDev");
    go.SetActive(false);
    auto& launcher = go.AddComponent<Dev::Scripts::Launcher::LauncherDev>();
    // The same variable asset as in the start bar's panel, so both see one value for the first
    // play.
    launcher.firstPlay = &Asset<Sorvane::Variables::BooleanVariable>(assets::kFirstPlay);
    launcher.loadingScreenEvent = &Asset<Sorvane::Events::LoadingScreenEvent>(assets::kLoadingScreenEvent);
    launcher.pools = &Asset<Sorvane::ObjectPooling::Pools>(assets::kPools);
    go.SetActive(true);
}

} // namespace content
