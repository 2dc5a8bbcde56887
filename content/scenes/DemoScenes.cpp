/*
 * Builds a small demonstration of the framework: a loading screen, a home scene and a play scene,
 * tied together by assets looked up by name. RegisterDemo has to run first, because the builders
 * fetch the assets and templates it registers. BuildDemoStart then sets up the loading screen and
 * a launcher, whose event asks for the home scene. Both scenes carry a dispatcher for the
 * loading-done event, which leads back to the loading screen. Coins take a similar path: a click
 * raises an event, the counter answers it, and the callback inside the event adds the money.
 */
#include "content/scenes/DemoScenes.h"

#include "art/ArtNames.h"
#include "content/kit/Kit.h"
#include "content/kit/Palette.h"
#include "content/scenes/KitSheet.h"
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

// Backgrounds are calmer than what stands on them.
constexpr Color kHomeBackground = kit::palette::Hex(0xF6E9F1);
constexpr Color kPlayBackground = kit::palette::Hex(0xE4F0FB);

// The result is dereferenced straight away, so `name` and `T` have to match an asset that
// RegisterDemo has already registered.
template <class T> T& Asset(const char* name) {
    return *Engine::Current().LoadAsset<T>(name);
}

/// A popup with a message and a close button.
class DemoPopup : public Sorvane::UI::Popups::BasePopup {};

/// The home screen's entry: prepares its popup stack and tells the loading screen that the scene is there.
class DemoHome : public engine::Behaviour {
public:
    // BuildHome fills both refs after adding the component. OnStart uses them without a null test,
    // so they must be set before it runs.
    engine::Ref<Sorvane::UI::Popups::BasePopupController> popups;
    engine::Ref<Sorvane::UI::CoinCorner> coins;
    void OnStart() override {
        popups->Initialize();
        coins->Show();
    }
};

/// The start scene's launcher: prepares the pool and opens the home screen behind the launching bar.
class DemoLauncher : public engine::Behaviour {
public:
    void OnStart() override {
        // Comes before the raise, so the pool is prepared by the time the loading screen, which
        // holds the same asset, gets the request.
        Asset<Sorvane::ObjectPooling::Pools>("pools").Initialize();
        Sorvane::Events::LoadingScreenData data;
        data.IsLaunching = true;
        data.Scene = kDemoHomeScene;
        data.MinLoadTime = 1.5f;
        // Reaches LoadingScreen::Load through the listener that BuildDemoStart sets up before it
        // creates this launcher.
        Asset<Sorvane::Events::LoadingScreenEvent>("loadingScreenEvent").Raise(data);
    }
};

// Asks for a scene through the loading-screen event instead of the engine, so the change happens
// behind the cover. A scene opened this way needs AddLoadingDone, since that event is what calls
// LoadingScreen::OnLoadingFinished.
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
    // The same asset the loading screen's EventListener is bound to; with a different one the
    // screen would not hear that the scene is up.
    dispatcher.event = &Asset<Sorvane::Events::Event>("loadingDone");
    dispatcher.dispatchOnEnable = true;
}

GameObject& BuildPopupTemplate() {
    GameObject& root = GameObject::CreateWith<engine::RectTransform>("DemoPopup");
    // The object was created with a RectTransform as its transform, which this cast relies on: on
    // a plain Transform the reference cast would throw.
    auto& rect = dynamic_cast<engine::RectTransform&>(root.GetTransform());
    // Anchors on opposite corners with a zero size delta stretch the popup over its whole parent,
    // whatever the parent's size.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetOverrideSorting(true);
    root.AddComponent<engine::CanvasGroup>();
    root.AddComponent<engine::GraphicRaycaster>();
    auto& popup = root.AddComponent<DemoPopup>();
    engine::Transform& t = root.GetTransform();
    // The palette's ink, 0x4A2E4F (74, 46 and 79 over 255), at 0.55 opacity, so the covered screen
    // shows through.
    ui::Panel("Shade", t, {0, 0, 1080, 1920}, {0.29f, 0.18f, 0.31f, 0.55f});
    // The lambda copies this ref, because the callbacks run long after the local `popup` is gone.
    // The card's own close button and the OK button share it.
    engine::Ref<DemoPopup> self(popup);
    auto close = [self] { self->Close(); };
    kit::PopupCard card = kit::MakePopupCard("Card", t, {120, 620, 840, 660}, "A popup", "en", close);
    kit::Text("Message", card.content, {20, 190, 704, 240}, "Shown by the popup stack, above the screen it covers.",
              kit::TextRole::Body, "en");
    // Placed on the popup root, not in the card's content, so the numbers are frame coordinates: x
    // 290 to 790 centres on 540, as the card's 120 to 960 does.
    kit::MakeButton("Close", t, {290, 645, 500, 150}, kit::ButtonStyle::Primary, "OK", "en", close);
    return root;
}

GameObject& BuildCoinTemplate() {
    GameObject& coin = GameObject::CreateWith<engine::RectTransform>("Coin");
    auto& rect = dynamic_cast<engine::RectTransform&>(coin.GetTransform());
    rect.SetSizeDelta({72, 72});
    auto& image = coin.AddComponent<engine::SpriteImage>();
    image.SetSprite(&kit::Picture(art::ui::coin));
    // A coin in flight passes over buttons and must not take their clicks.
    image.SetRaycastTarget(false);
    return coin;
}

// Looks up the Coin and DemoPopup templates while building, so both have to be registered before
// this scene is opened.
void BuildHome() {
    engine::Canvas& canvas = ui::RootCanvas("HomeCanvas", 0);
    engine::Transform& root = canvas.GetTransform();
    ui::Panel("Background", root, {0, 0, 1080, 1920}, kHomeBackground);
    engine::TextLabel& title =
        kit::Text("Title", root, {0, 1480, 1080, 200}, "Glimmora", kit::TextRole::Title, "en", kit::palette::kWhite);
    title.SetFontSize(140);
    title.SetMinFontSize(112);
    title.SetOutline(8, kit::palette::kPlum);
    // The plum of the outline again, spelled out because kPlum is opaque and the shadow needs an
    // alpha of 0.35.
    title.SetShadow({0, -8}, kit::palette::Hex(0x8C3F7E, 0.35f));
    kit::Text("Subtitle", root, {0, 1390, 1080, 100}, "framework demonstration", kit::TextRole::Body, "en",
              kit::palette::kPlum);
    // Only a backdrop: the buttons are children of the root and are laid over it by frame
    // coordinates. It spans y 470 to 1250, and the three rows at 565, 785 and 1005 are 150 high,
    // which leaves 70 between them. Moving the panel doesn't move the buttons.
    kit::Panel panel = kit::MakePanel("Menu", root, {110, 470, 860, 780});

    // The coin counter: coins fly from the button to it, and the money grows when they land. Its holder keeps
    // the corner; the counter slides in from the right inside it (anchored x 0 shown, 400 hidden), and the
    // flying coins travel in the holder's parent.
    engine::RectTransform& bar = kit::Place("MoneyBar", root, {740, 1764, 300, 96});
    kit::CoinCounter counter = kit::MakeCoinCounter("Counter", bar, {0, 0, 300, 96}, "0");
    engine::RectTransform& counterRect = *counter.background.GetRectTransform();
    // Anchors and pivot all sit at the middle of the right edge, so anchored x 0 lines the counter
    // up with its holder. At 400 its left edge is at 740 + 400 = 1140, beyond the 1080 wide frame.
    counterRect.SetAnchorMin({1, 0.5f});
    counterRect.SetAnchorMax({1, 0.5f});
    counterRect.SetPivot({1, 0.5f});
    counterRect.SetAnchoredPosition({0, 0});
    auto& corner = counter.background.GetGameObject().AddComponent<Sorvane::UI::CoinCorner>();
    corner.text = &counter.amount;
    corner.rect = &counterRect;
    corner.flyCoinPrefab = Engine::Current().FindTemplate("Coin");
    GameObject& counterObject = counter.background.GetGameObject();
    // Connects the button to the counter: the button raises flyCoinEvent, and this listener hands
    // the data to CoinCorner::FlyCoin.
    auto& fly = counterObject.AddComponent<Sorvane::Events::FlyCoinEventListener>();
    fly.event = &Asset<Sorvane::Events::FlyCoinEvent>("flyCoinEvent");
    fly.response.AddAuthored(corner, &Sorvane::UI::CoinCorner::FlyCoin);
    // The button's callback changes the `money` variable and never touches the label; the amount
    // gets to CoinCorner::OnChanged through this listener.
    auto& moneyListener = counterObject.AddComponent<Sorvane::Variables::ShortDoubleVariableListener>();
    moneyListener.event = &Asset<Sorvane::Variables::ShortDoubleVariable>("money");
    moneyListener.setOnEnable = true;
    moneyListener.response.AddAuthored(corner, &Sorvane::UI::CoinCorner::OnChanged);

    // The popup stack, above the home canvas.
    engine::Canvas& popupCanvas = ui::RootCanvas("Popups", 10);
    auto& controller = popupCanvas.GetGameObject().AddComponent<Sorvane::UI::Popups::BasePopupController>();
    controller.popupPrefabs = {Engine::Current().FindTemplate("DemoPopup")};
    // A ref the button's lambda can copy, since the local `controller` ends with this function.
    engine::Ref<Sorvane::UI::Popups::BasePopupController> stack(controller);

    kit::MakeButton("ShowPopup", root, {190, 1005, 700, 150}, kit::ButtonStyle::Primary, "Show a popup", "en",
                    [stack] { stack->Show<DemoPopup>(); });
    kit::PillButtonParts coins =
        kit::MakeCoinButton("FlyCoins", root, {190, 785, 700, 150}, kit::ButtonStyle::Reward, "Collect 100", nullptr);
    // Holds the button's transform, so the start point is read at the click and follows the button
    // if it has moved since the scene was built.
    engine::Ref<engine::Transform> from(coins.button.GetTransform());
    coins.button.OnClick().AddListener([from] {
        // Refers to the asset itself, so the inner lambda may capture it by reference and still
        // run after this handler has returned, as long as the asset lives.
        auto& wallet = Asset<Sorvane::Variables::ShortDoubleVariable>("money");
        // The balance is read inside the callback, not at the click. Two overlapping flights
        // starting from 0 therefore give 100 and then 200; a sum computed at the click would lose
        // one of them.
        Sorvane::Events::FlyCoinData data(from->Position().xy(),
                                          [&wallet] { wallet.SetValue(ShortDouble(wallet.Value().Value() + 100)); });
        Asset<Sorvane::Events::FlyCoinEvent>("flyCoinEvent").Raise(data);
    });
    // As the game's home screen does: a paced interstitial (the facade decides), then the scene request.
    kit::MakeButton("Play", root, {190, 565, 700, 150}, kit::ButtonStyle::Secondary, "Change scene", "en", [] {
        // The scene request below doesn't depend on the ad: without a manager the ad is skipped,
        // and the empty callback carries no further step.
        if (engine::Ref<AdMgr> ads = AdMgr::Instance()) {
            ads->OnInterstitialView([] {});
        }
        RequestScene(kDemoPlayScene, 2.0f);
    });
    (void)panel;
    // Opens its scene directly through the engine, without the loading-screen event the button
    // above raises.
    kit::MakeIconButton("KitSheet", root, {340, 300, 400, 120}, kit::ButtonStyle::Secondary, art::ui::icons::star,
                        "Kit sheet", "en", [] { Engine::Current().LoadScene(KitSheetForDevice(Engine::Current())); });

    // Sits on the canvas object and gets its refs last, when the popup controller and the coin
    // corner both exist.
    auto& home = root.GetGameObject().AddComponent<DemoHome>();
    home.popups = &controller;
    home.coins = &corner;
    AddLoadingDone(root.GetGameObject());
}

void BuildPlay() {
    engine::Canvas& canvas = ui::RootCanvas("PlayCanvas", 0);
    engine::Transform& root = canvas.GetTransform();
    ui::Panel("Background", root, {0, 0, 1080, 1920}, kPlayBackground);
    kit::Panel panel = kit::MakePanel("Note", root, {110, 1150, 860, 450});
    // Placed inside the panel, so it counts from the panel's corner: a margin of 40 on each side
    // of 860 x 450 leaves 780 x 370.
    kit::Text("Title", panel.root, {40, 40, 780, 370}, "Another scene, loaded behind the loading screen",
              kit::TextRole::Title, "en", kit::palette::kPlum);
    kit::MakeIconButton("Home", root, {190, 705, 700, 150}, kit::ButtonStyle::Primary, art::ui::icons::home,
                        "Back home", "en", [] { RequestScene(kDemoHomeScene, 1.0f); });
    AddLoadingDone(root.GetGameObject());
}

} // namespace

void BuildDemoStart() {
    // The loading screen lives across scene loads and answers the loading-screen event; it switches its
    // canvas, a child, on and off, so its own object stays active.
    GameObject& go = GameObject::Create("LoadingScreen");
    // Order 100 puts the cover above the home canvas at 0 and the popups at 10.
    engine::Canvas& canvas = ui::RootCanvas("Canvas", 100);
    canvas.GetTransform().SetParent(&go.GetTransform(), false);
    canvas.GetGameObject().SetActive(false);
    engine::Transform& root = canvas.GetTransform();
    auto& group = canvas.GetGameObject().AddComponent<engine::CanvasGroup>();

    // The canvas holds two full-size alternatives, this one with name and progress bar and
    // `Loading` with only a logo. LoadingScreen is given both objects.
    GameObject& launching = ui::Fill("Launching", root).GetGameObject();
    ui::Panel("Backdrop", launching.GetTransform(), {0, 0, 1080, 1920}, kit::palette::kPlum);
    engine::TextLabel& name = kit::Text("Name", launching.GetTransform(), {0, 1100, 1080, 200}, "Glimmora",
                                        kit::TextRole::Title, "en", kit::palette::kWhite);
    name.SetFontSize(140);
    name.SetMinFontSize(112);
    name.SetOutline(8, kit::palette::kRose);
    // A little crest above the name.
    kit::Image("Star", launching.GetTransform(), {460, 1320, 160, 160}, art::ui::icons::star);
    // The hearts mirror each other around x 540, the middle of the frame: 330 to 440 and 640 to
    // 750, each 20 away from the star.
    kit::Image("HeartLeft", launching.GetTransform(), {330, 1300, 110, 110}, art::ui::icons::heart);
    kit::Image("HeartRight", launching.GetTransform(), {640, 1300, 110, 110}, art::ui::icons::heart);
    engine::SpriteImage& track =
        kit::Image("Progress", launching.GetTransform(), {140, 596, 800, 48}, art::ui::bar_track);
    // Serves as the progress value from 0 to 1, not as a control: LoadingScreen receives it as
    // `progress`, and SliderFill ties the fill picture to it.
    auto& slider = track.GetGameObject().AddComponent<engine::Slider>();
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    kit::Image("Fill", track.GetTransform(), {0, 0, 800, 48}, art::ui::bar_fill)
        .GetGameObject()
        .AddComponent<engine::SliderFill>()
        .SetSlider(&slider);
    engine::TextLabel& percent = kit::Text("Percent", launching.GetTransform(), {0, 480, 1080, 100}, "0%",
                                           kit::TextRole::Button, "en", kit::palette::kWhite);

    GameObject& loading = ui::Fill("Loading", root).GetGameObject();
    ui::Panel("Cover", loading.GetTransform(), {0, 0, 1080, 1920}, kit::palette::kPlum);
    engine::SpriteImage& logo = kit::Image("Logo", loading.GetTransform(), {390, 810, 300, 300}, art::ui::coin);

    // The component goes on the outer object, as do both listeners below, so that they stay active
    // while the canvas is switched off and can still receive a request.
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

    // Created last, so the loading screen and its listener are in place before the launcher raises
    // its event.
    GameObject::Create("Launcher").AddComponent<DemoLauncher>();
}

// The strings are the only link between these entries and the Asset and FindTemplate calls above,
// so a renamed one has to change in both places.
void RegisterDemo(Engine& engine) {
    engine.RegisterAsset<Sorvane::ObjectPooling::Pools>("pools");
    engine.RegisterAsset<Sorvane::Events::LoadingScreenEvent>("loadingScreenEvent");
    engine.RegisterAsset<Sorvane::Events::Event>("loadingDone");
    engine.RegisterAsset<Sorvane::Events::FlyCoinEvent>("flyCoinEvent");
    engine.RegisterAsset<Sorvane::Variables::ShortDoubleVariable>("money", [](auto& money) {
        money.id = "money";
        money.isRaiseEvent = true;
    });
    // The explicit return type matters: without it the lambda would return a GameObject by value
    // instead of a reference to the one just built.
    engine.RegisterTemplate("DemoPopup", []() -> GameObject& { return BuildPopupTemplate(); });
    engine.RegisterTemplate("Coin", []() -> GameObject& { return BuildCoinTemplate(); });
    engine.RegisterScene(kDemoHomeScene, [] { BuildHome(); });
    engine.RegisterScene(kDemoPlayScene, [] { BuildPlay(); });
}

} // namespace content
