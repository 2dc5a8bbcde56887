#include "content/scenes/SceneFrame.h"

#include "content/GameAssets.h"
#include "content/scenes/GameUi.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/events/Event.h"
#include "framework/events/EventListener.h"
#include "framework/events/FlyCoinEvent.h"
#include "framework/events/FlyCoinEventListener.h"
#include "framework/object_pooling/Pools.h"
#include "framework/ui/CoinCorner.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "framework/variables/ShortDoubleVariableListener.h"
#include "game/launcher/GameLauncher.h"
#include "game/ui/MoneyBar.h"

namespace content {

using engine::Engine;
using engine::GameObject;

namespace {
/// Above the popup stacks (10 and up), below the loading screen (100).
constexpr int kCoinCanvasOrder = 40;
} // namespace

void AddGameLauncher(std::initializer_list<const char*> templates) {
    GameObject& go = GameObject::Create("GameLauncher");
    go.SetActive(false);
    auto& launcher = go.AddComponent<Dev::Scripts::Launcher::GameLauncher>();
    for (const char* name : templates) {
        launcher.prefabs.push_back(Engine::Current().FindTemplate(name));
    }
    launcher.pools = &Asset<Sorvane::ObjectPooling::Pools>(assets::kPools);
    launcher.loadingEventDoneEvent = &Asset<Sorvane::Events::Event>(assets::kLoadingDone);
    go.SetActive(true);
}

CoinBar BuildCoinBar(GameObject& parent) {
    engine::Canvas& canvas = ui::RootCanvas("CoinCanvas", kCoinCanvasOrder);
    canvas.GetTransform().SetParent(&parent.GetTransform(), false);
    engine::RectTransform& bar = ui::Rect("TopBar", canvas.GetTransform(), {0, 1740, 1080, 180});
    engine::RectTransform& holder = ui::Rect("CoinHolder", bar, {600, 30, 440, 120});
    engine::SpriteImage& counterImage = ui::Picture("Counter", holder, {0, 0, 440, 120}, "ui/counter_440");
    auto& counter = dynamic_cast<engine::RectTransform&>(counterImage.GetTransform());
    // The counter slides between anchored x 0 (shown, flush in its holder) and 400 (hidden to the right), so it
    // is placed by its lower-left corner.
    counter.SetPivot({0, 0});
    counter.SetAnchoredPosition({0, 0});
    ui::Picture("Coin", counter, {14, 10, 100, 100}, "ui/coin_110");
    engine::TextLabel& amount = ui::Label("Money", counter, {120, 0, 300, 120}, "0", 60, ui::palette::kPlum);

    GameObject& go = counter.GetGameObject();
    auto& corner = go.AddComponent<Sorvane::UI::CoinCorner>();
    corner.text = &amount;
    corner.rect = &counter;
    corner.flyCoinPrefab = Engine::Current().FindTemplate("Coin");
    auto& fly = go.AddComponent<Sorvane::Events::FlyCoinEventListener>();
    fly.event = &Asset<Sorvane::Events::FlyCoinEvent>(assets::kFlyCoinEvent);
    fly.response.AddAuthored(corner, &Sorvane::UI::CoinCorner::FlyCoin);
    // One text for the money: the money bar writes it; the counter's own short form is left unbound, so the
    // screen never shows the same money in two forms.
    auto& moneyText = go.AddComponent<Dev::Scripts::UI::MoneyBar>();
    moneyText.txt = &amount;
    auto& money = go.AddComponent<Sorvane::Variables::ShortDoubleVariableListener>();
    money.event = &Asset<Sorvane::Variables::ShortDoubleVariable>(assets::kMoney);
    money.setOnEnable = true;
    money.response.AddAuthored(moneyText, &Dev::Scripts::UI::MoneyBar::OnChange);
    // It slides in once the scene is there.
    auto& shown = go.AddComponent<Sorvane::Events::EventListener>();
    shown.event = &Asset<Sorvane::Events::Event>(assets::kLoadingDone);
    shown.response.AddAuthored(corner, &Sorvane::UI::CoinCorner::Show);
    return {bar};
}

void RegisterCoinTemplate(Engine& engine) {
    engine.RegisterTemplate("Coin", []() -> GameObject& {
        GameObject& coin = GameObject::CreateWith<engine::RectTransform>("Coin");
        auto& rect = dynamic_cast<engine::RectTransform&>(coin.GetTransform());
        rect.SetSizeDelta({72, 72});
        auto& image = coin.AddComponent<engine::SpriteImage>();
        image.SetSprite(&Art("ui/coin_64"));
        image.SetRaycastTarget(false);
        return coin;
    });
}

} // namespace content
