#include "content/scenes/DemoScenes.h"

#include "content/scenes/UiBuilder.h"
#include "engine/core/Engine.h"
#include "engine/render/SliderFill.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Slider.h"
#include "framework/events/Event.h"
#include "framework/events/EventDispatcher.h"
#include "framework/events/EventListener.h"
#include "framework/events/FlyCoinEvent.h"
#include "framework/events/FlyCoinEventListener.h"
#include "framework/events/LoadingScreenEvent.h"
#include "framework/events/LoadingScreenEventListener.h"
#include "framework/object_pooling/Pools.h"
#include "framework/ui/CoinCorner.h"
#include "framework/ui/LoadingScreen.h"
#include "framework/ui/popups/BasePopup.h"
#include "framework/ui/popups/BasePopupController.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "framework/variables/ShortDoubleVariableListener.h"
#include "services/ads/AdMgr.h"

namespace content {

using engine::Color;
using engine::Engine;
using engine::GameObject;
using Sorvane::DataType::ShortDouble;

namespace {

constexpr Color kRose{0.98f, 0.80f, 0.86f, 1};
constexpr Color kPlum{0.55f, 0.25f, 0.50f, 1};
constexpr Color kMint{0.30f, 0.70f, 0.60f, 1};
constexpr Color kGold{0.95f, 0.70f, 0.20f, 1};
constexpr Color kSky{0.70f, 0.85f, 0.98f, 1};

template <class T> T& Asset(const char* name) { return *Engine::Current().LoadAsset<T>(name); }

/// A popup with a message and a close button.
class DemoPopup : public Sorvane::UI::Popups::BasePopup {};

/// The home screen's entry: prepares its popup stack and tells the loading screen that the scene is there.
class DemoHome : public engine::Behaviour {
public:
    engine::Ref<Sorvane::UI::Popups::BasePopupController> popups;
    void OnStart() override { popups->Initialize(); }
};

/// The start scene's launcher: prepares the pool and opens the home screen behind the launching bar.
class DemoLauncher : public engine::Behaviour {
public:
    void OnStart() override {
        Asset<Sorvane::ObjectPooling::Pools>("pools").Initialize();
        Sorvane::Events::LoadingScreenData data;
        data.IsLaunching = true;
        data.Scene = kDemoHomeScene;
        data.MinLoadTime = 1.5f;
        Asset<Sorvane::Events::LoadingScreenEvent>("loadingScreenEvent").Raise(data);
    }
};

void RequestScene(const char* scene, float minLoadTime) {
    Sorvane::Events::LoadingScreenData data;
    data.IsLaunching = false;
    data.Scene = scene;
    data.MinLoadTime = minLoadTime;
    Asset<Sorvane::Events::LoadingScreenEvent>("loadingScreenEvent").Raise(data);
}

/// Raises the loading-done event on the first frame of a scene, as scene launchers do.
void AddLoadingDone(GameObject& go) {
    auto& dispatcher = go.AddComponent<Sorvane::Events::EventDispatcher>();
    dispatcher.event = &Asset<Sorvane::Events::Event>("loadingDone");
    dispatcher.dispatchOnEnable = true;
}

GameObject& BuildPopupTemplate() {
    GameObject& root = GameObject::CreateWith<engine::RectTransform>("DemoPopup");
    auto& rect = dynamic_cast<engine::RectTransform&>(root.GetTransform());
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    root.AddComponent<engine::CanvasGroup>();
    root.AddComponent<engine::GraphicRaycaster>();
    auto& popup = root.AddComponent<DemoPopup>();
    engine::Transform& t = root.GetTransform();
    ui::Panel("Shade", t, {0, 0, 1080, 1920}, {0, 0, 0, 0.45f});
    engine::SpriteImage& card = ui::Panel("Card", t, {140, 660, 800, 600}, Color::white());
    ui::Label("Message", card.GetTransform(), {40, 280, 720, 240}, "<b>A popup</b>\nshown by the popup stack", 52,
              kPlum);
    engine::Ref<DemoPopup> self(popup);
    ui::ButtonWithText("Close", card.GetTransform(), {240, 60, 320, 140}, "Close", kPlum, [self] { self->Close(); });
    return root;
}

GameObject& BuildCoinTemplate() {
    GameObject& coin = GameObject::CreateWith<engine::RectTransform>("Coin");
    auto& rect = dynamic_cast<engine::RectTransform&>(coin.GetTransform());
    rect.SetSizeDelta({72, 72});
    coin.AddComponent<engine::SpriteImage>().SetColor(kGold);
    return coin;
}

void BuildHome() {
    engine::Canvas& canvas = ui::RootCanvas("HomeCanvas", 0);
    engine::Transform& root = canvas.GetTransform();
    ui::Panel("Background", root, {0, 0, 1080, 1920}, kRose);
    ui::Label("Title", root, {0, 1500, 1080, 200}, "Glimmora", 120, kPlum);
    ui::Label("Subtitle", root, {0, 1400, 1080, 100}, "framework demonstration", 48, kPlum);

    // The coin counter: coins fly from the button to it, and the money grows when they land.
    // It rests against the bar's right edge (anchored x 0) and waits off to the right (x 400) until shown.
    engine::RectTransform& bar = ui::Rect("MoneyBar", root, {0, 1760, 1040, 140});
    engine::SpriteImage& counter = ui::Panel("Counter", bar, {0, 20, 380, 100}, kPlum);
    auto& counterRect = dynamic_cast<engine::RectTransform&>(counter.GetTransform());
    counterRect.SetAnchorMin({1, 0.5f});
    counterRect.SetAnchorMax({1, 0.5f});
    counterRect.SetPivot({1, 0.5f});
    counterRect.SetAnchoredPosition({0, 0});
    engine::TextLabel& money = ui::Label("Money", counter.GetTransform(), {0, 0, 380, 100}, "0", 56, Color::white());
    auto& corner = counter.GetGameObject().AddComponent<Sorvane::UI::CoinCorner>();
    corner.text = &money;
    corner.rect = &counterRect;
    auto& shown = counter.GetGameObject().AddComponent<Sorvane::Events::EventListener>();
    shown.event = &Asset<Sorvane::Events::Event>("loadingDone");
    shown.response.AddAuthored(corner, &Sorvane::UI::CoinCorner::Show);
    corner.flyCoinPrefab = Engine::Current().FindTemplate("Coin");
    auto& fly = counter.GetGameObject().AddComponent<Sorvane::Events::FlyCoinEventListener>();
    fly.event = &Asset<Sorvane::Events::FlyCoinEvent>("flyCoinEvent");
    fly.response.AddAuthored(corner, &Sorvane::UI::CoinCorner::FlyCoin);
    auto& moneyListener = counter.GetGameObject().AddComponent<Sorvane::Variables::ShortDoubleVariableListener>();
    moneyListener.event = &Asset<Sorvane::Variables::ShortDoubleVariable>("money");
    moneyListener.setOnEnable = true;
    moneyListener.response.AddAuthored(corner, &Sorvane::UI::CoinCorner::OnChanged);

    // The popup stack, above the home canvas.
    engine::Canvas& popupCanvas = ui::RootCanvas("Popups", 10);
    auto& controller = popupCanvas.GetGameObject().AddComponent<Sorvane::UI::Popups::BasePopupController>();
    controller.popupPrefabs = {Engine::Current().FindTemplate("DemoPopup")};
    engine::Ref<Sorvane::UI::Popups::BasePopupController> stack(controller);

    ui::ButtonWithText("ShowPopup", root, {190, 1000, 700, 160}, "Show a popup", kPlum,
                       [stack] { stack->Show<DemoPopup>(); });
    engine::Button& coins =
        ui::ButtonWithText("FlyCoins", root, {190, 780, 700, 160}, "Collect 100 coins", kGold, nullptr);
    engine::Ref<engine::Transform> from(coins.GetTransform());
    coins.OnClick().AddListener([from] {
        auto& wallet = Asset<Sorvane::Variables::ShortDoubleVariable>("money");
        Sorvane::Events::FlyCoinData data(from->Position().xy(), [&wallet] {
            wallet.SetValue(ShortDouble(wallet.Value().Value() + 100));
        });
        Asset<Sorvane::Events::FlyCoinEvent>("flyCoinEvent").Raise(data);
    });
    // As the game's home screen does: a paced interstitial (the facade decides), then the scene request.
    ui::ButtonWithText("Play", root, {190, 560, 700, 160}, "Change scene", kMint, [] {
        if (engine::Ref<AdMgr> ads = AdMgr::Instance()) {
            ads->OnInterstitialView([] {});
        }
        RequestScene(kDemoPlayScene, 2.0f);
    });

    auto& home = root.GetGameObject().AddComponent<DemoHome>();
    home.popups = &controller;
    AddLoadingDone(root.GetGameObject());
}

void BuildPlay() {
    engine::Canvas& canvas = ui::RootCanvas("PlayCanvas", 0);
    engine::Transform& root = canvas.GetTransform();
    ui::Panel("Background", root, {0, 0, 1080, 1920}, kSky);
    ui::Label("Title", root, {0, 1300, 1080, 300}, "Another scene,\nloaded behind the loading screen", 64, kPlum);
    ui::ButtonWithText("Home", root, {190, 700, 700, 160}, "Back home", kPlum,
                       [] { RequestScene(kDemoHomeScene, 1.0f); });
    AddLoadingDone(root.GetGameObject());
}

} // namespace

void BuildDemoStart() {
    // The loading screen lives across scene loads and answers the loading-screen event; it switches its
    // canvas, a child, on and off, so its own object stays active.
    GameObject& go = GameObject::Create("LoadingScreen");
    engine::Canvas& canvas = ui::RootCanvas("Canvas", 100);
    canvas.GetTransform().SetParent(&go.GetTransform(), false);
    canvas.GetGameObject().SetActive(false);
    engine::Transform& root = canvas.GetTransform();
    auto& group = canvas.GetGameObject().AddComponent<engine::CanvasGroup>();

    GameObject& launching = ui::Fill("Launching", root).GetGameObject();
    ui::Panel("Backdrop", launching.GetTransform(), {0, 0, 1080, 1920}, kPlum);
    ui::Label("Name", launching.GetTransform(), {0, 1100, 1080, 200}, "Glimmora", 120, Color::white());
    engine::RectTransform& barRect = ui::Rect("Progress", launching.GetTransform(), {140, 600, 800, 40});
    ui::Panel("Track", barRect, {0, 0, 800, 40}, {1, 1, 1, 0.3f});
    auto& slider = barRect.GetGameObject().AddComponent<engine::Slider>();
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    engine::SpriteImage& fill = ui::Panel("Fill", barRect, {0, 0, 800, 40}, kGold);
    fill.SetRaycastTarget(false);
    fill.GetGameObject().AddComponent<engine::SliderFill>().SetSlider(&slider);
    engine::TextLabel& percent =
        ui::Label("Percent", launching.GetTransform(), {0, 480, 1080, 100}, "0%", 56, Color::white());

    GameObject& loading = ui::Fill("Loading", root).GetGameObject();
    ui::Panel("Cover", loading.GetTransform(), {0, 0, 1080, 1920}, kPlum);
    engine::SpriteImage& logo = ui::Panel("Logo", loading.GetTransform(), {390, 810, 300, 300}, kGold);

    auto& screen = go.AddComponent<Sorvane::UI::LoadingScreen>();
    screen.canvas = &canvas;
    screen.canvasGroup = &group;
    screen.launching = &launching;
    screen.progress = &slider;
    screen.txtLoading = &percent;
    screen.loading = &loading;
    screen.logo = &logo.GetTransform();
    screen.pools = &Asset<Sorvane::ObjectPooling::Pools>("pools");
    auto& load = go.AddComponent<Sorvane::Events::LoadingScreenEventListener>();
    load.event = &Asset<Sorvane::Events::LoadingScreenEvent>("loadingScreenEvent");
    load.response.AddAuthored(screen, &Sorvane::UI::LoadingScreen::Load);
    auto& done = go.AddComponent<Sorvane::Events::EventListener>();
    done.event = &Asset<Sorvane::Events::Event>("loadingDone");
    done.response.AddAuthored(screen, &Sorvane::UI::LoadingScreen::OnLoadingFinished);

    GameObject::Create("Launcher").AddComponent<DemoLauncher>();
}

void RegisterDemo(Engine& engine) {
    engine.RegisterAsset<Sorvane::ObjectPooling::Pools>("pools");
    engine.RegisterAsset<Sorvane::Events::LoadingScreenEvent>("loadingScreenEvent");
    engine.RegisterAsset<Sorvane::Events::Event>("loadingDone");
    engine.RegisterAsset<Sorvane::Events::FlyCoinEvent>("flyCoinEvent");
    engine.RegisterAsset<Sorvane::Variables::ShortDoubleVariable>("money", [](auto& money) {
        money.id = "money";
        money.isRaiseEvent = true;
    });
    engine.RegisterTemplate("DemoPopup", [] () -> GameObject& { return BuildPopupTemplate(); });
    engine.RegisterTemplate("Coin", [] () -> GameObject& { return BuildCoinTemplate(); });
    engine.RegisterScene(kDemoHomeScene, [] { BuildHome(); });
    engine.RegisterScene(kDemoPlayScene, [] { BuildPlay(); });
}

} // namespace content
