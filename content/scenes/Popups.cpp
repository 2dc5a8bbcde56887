/*
 * Builds the object trees of six popups in code and registers each builder as a template.
 * PopupRoot gives them a common frame: a full-screen root with the popup component on it, and a
 * group for the content. Each builder then lays out a card or loose buttons in that group, points
 * the component's fields at shared assets and at the widgets just made, and ties the buttons to
 * the component's methods. What happens on a click is decided in those components; the code here
 * only has to leave them fully wired.
 */
#include "content/scenes/Popups.h"

#include <array>
#include <string>

#include "content/GameAssets.h"
#include "content/scenes/Followers.h"
#include "content/scenes/GameUi.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "framework/events/Event.h"
#include "framework/events/FlyCoinEvent.h"
#include "framework/events/LoadingScreenEvent.h"
#include "framework/variables/BooleanVariable.h"
#include "framework/variables/IntegerVariable.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "game/ui/GameScene/BattleDonePopup.h"
#include "game/ui/GameScene/DoneGamePopup.h"
#include "game/ui/GameScene/GamePopup.h"
#include "game/ui/GameScene/GamePopupController.h"
#include "game/ui/HomeScene/DailyPopup.h"
#include "game/ui/HomeScene/DailyRewardButton.h"
#include "game/ui/HomeScene/DailyRewardManager.h"
#include "game/ui/HomeScene/HomePopup.h"
#include "game/ui/HomeScene/HomePopupController.h"
#include "game/ui/LanguageButton.h"
#include "game/ui/SettingsPopup.h"

namespace content {

using engine::Engine;
using engine::GameObject;
using engine::Transform;
namespace palette = ui::palette;

// The kit's button styles.
constexpr int kPrimary = 0;
constexpr int kSecondary = 1;
constexpr int kReward = 2;

namespace {

/// A popup's root: full-frame, own canvas, group and raycaster, and the authored scaling group "AnimatedGroup".
template <class T> struct PopupParts {
    // These refer to objects that belong to the root's tree, so dropping the struct after
    // unpacking it leaves the popup as it is.
    GameObject& root;
    T& popup;
    Transform& group;
};

// T has to be a component with an `animatedGroup` field that takes a Transform pointer; a popup
// class without one does not compile here.
template <class T> PopupParts<T> PopupRoot(const std::string& name) {
    GameObject& root = GameObject::CreateWith<engine::RectTransform>(name);
    // CreateWith has given the root a RectTransform, so the cast by reference succeeds. On another
    // kind of transform it would throw std::bad_cast.
    auto& rect = dynamic_cast<engine::RectTransform&>(root.GetTransform());
    // With the anchors in opposite corners and no size of its own, the root takes exactly its
    // parent's size.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    // The popup sorts on its own instead of with the canvas it is placed under, and it carries its
    // own raycaster for its buttons.
    root.AddComponent<engine::Canvas>().SetOverrideSorting(true);
    root.AddComponent<engine::CanvasGroup>();
    root.AddComponent<engine::GraphicRaycaster>();
    auto& popup = root.AddComponent<T>();
    // Content belongs in this group and not directly under the root: the group is the only
    // transform the popup is given to animate, so anything beside it would be left out.
    Transform& group = ui::Fill("AnimatedGroup", root.GetTransform());
    popup.animatedGroup = &group;
    return {root, popup, group};
}

/// The controller that owns a popup, as its own class.
template <class C> C* OwnerOf(Sorvane::UI::Popups::BasePopup& popup) {
    // The cast gives null when the controller is of another class. The callers here follow the
    // pointer at once, so ask only for the controller class that really shows the popup.
    return dynamic_cast<C*>(popup.Controller());
}

/// A picture drawn nine-sliced, so that its rounded corners keep their shape at any size.
engine::SpriteImage& Sliced(engine::SpriteImage& image) {
    // Handing the same image back lets the call wrap ui::Picture within one expression.
    image.SetType(engine::ImageType::Sliced);
    return image;
}

GameObject& BuildHomePopup() {
    auto [root, popup, group] = PopupRoot<Dev::Scripts::UI::HomeScene::HomePopup>("HomePopup");
    popup.loadingScreenEvent = &Asset<Sorvane::Events::LoadingScreenEvent>(assets::kLoadingScreenEvent);
    popup.currentLevel = &Asset<Sorvane::Variables::IntegerVariable>(assets::kCurrentLevel);
    using Dev::Scripts::UI::HomeScene::HomePopup;
    using Dev::Scripts::UI::HomeScene::HomePopupController;
    // Below the title art, under the medium rectangle that home shows.
    ui::KitButton("StoryButton", group, {200, 470, 680, 170}, kPrimary, "home_story", "ui/icons/heart")
        .OnClick()
        .AddAuthored(popup, &HomePopup::PlayGame);
    // Both big buttons are centred on the 1080 wide frame (200 + 680 + 200). This one ends at y
    // 430, 40 below the story button.
    ui::KitButton("ContestButton", group, {200, 260, 680, 170}, kSecondary, "home_contest", "ui/icons/star")
        .OnClick()
        .AddAuthored(popup, &HomePopup::PlayBattleGame);
    // The click handlers run after this function has returned, so they capture a Ref by value and
    // not the local binding.
    engine::Ref<HomePopup> self(popup);
    // The owner is looked up at the click and not during the build, so it is whichever controller
    // holds the popup by then.
    ui::PictureButton("SettingsButton", group, {40, 1740, 140, 140}, "ui/round_settings")
        .OnClick()
        .AddAuthored(&popup, [self] { OwnerOf<HomePopupController>(*self)->ShowSettingsPopup(); });
    ui::PictureButton("DailyButton", group, {40, 1580, 140, 140}, "ui/round_gift")
        .OnClick()
        .AddAuthored(&popup, [self] { OwnerOf<HomePopupController>(*self)->ShowDailyPopup(); });
    // An empty rectangle without picture or button, switched off: it gives the popup's field a
    // real object while nothing shows on screen.
    popup.AdsButton = &ui::Rect("AdsButton", group, {900, 1580, 140, 140}).GetGameObject();
    popup.AdsButton->SetActive(false);
    return root;
}

/// One settings toggle: an icon button and its caption under it, centred on `x`.
engine::SpriteImage& Toggle(Transform& card, const char* name, float x, const char* icon, const char* key) {
    // Half of each width is taken off `x`: with x 450 the picture covers 365 to 535 and the
    // caption 315 to 585, both around 450.
    engine::SpriteImage& image = ui::Picture(name, card, {x - 85, 450, 170, 170}, icon);
    // The button gets no handler here; BuildSettingsPopup adds it, because each toggle calls a
    // different method.
    image.GetGameObject().AddComponent<engine::Button>();
    engine::TextLabel& caption =
        ui::Text(std::string(name) + "Label", card, {x - 135, 385, 270, 60}, key, ui::kBodySize, palette::kInk);
    // Auto-sizing lets a long translation shrink to fit the 270 wide caption, but not below 28.
    caption.SetAutoSize(true);
    caption.SetMinFontSize(28);
    return image;
}

GameObject& BuildSettingsPopup() {
    auto [root, popup, group] = PopupRoot<Dev::Scripts::UI::SettingsPopup>("SettingsPopup");
    using Dev::Scripts::UI::SettingsPopup;
    engine::Ref<SettingsPopup> self(popup);
    // Home shows it with both ads: the toggles side by side so that the card fits between them.
    engine::RectTransform& card = ui::KitCard(group, ui::kCardBetweenAds, "settings_title", [self] { self->Close(); });
    // The popup holds pointers to the shared variables and no copies, so a change made through it
    // is a change of the setting itself.
    popup.musicSetting = &Asset<Sorvane::Variables::BooleanVariable>(assets::kMusicSetting);
    popup.soundSetting = &Asset<Sorvane::Variables::BooleanVariable>(assets::kSoundSetting);
    popup.vibrationSetting = &Asset<Sorvane::Variables::BooleanVariable>(assets::kVibrationSetting);
    popup.buttonClickEvent = &Asset<Sorvane::Events::Event>(assets::kButtonClickEvent);
    popup.disableColor = palette::kGrey;
    // The centres are 280 apart and 170 from either side of the 900 wide card. The 270 wide
    // captions leave only 10 between neighbours, so a wider caption would overlap the next one.
    popup.musicBtn = &Toggle(card, "Music", 170, "ui/icon_music", "settings_music");
    popup.soundBtn = &Toggle(card, "Sound", 450, "ui/icon_sound", "settings_sound");
    popup.vibrationBtn = &Toggle(card, "Vibration", 730, "ui/icon_vibration", "settings_vibration");
    // The button is used without a null test because Toggle has just added it to this very object.
    popup.musicBtn->GetGameObject().GetComponent<engine::Button>()->OnClick().AddAuthored(popup,
                                                                                          &SettingsPopup::OnClickMusic);
    popup.soundBtn->GetGameObject().GetComponent<engine::Button>()->OnClick().AddAuthored(popup,
                                                                                          &SettingsPopup::OnClickSound);
    popup.vibrationBtn->GetGameObject().GetComponent<engine::Button>()->OnClick().AddAuthored(
        popup, &SettingsPopup::OnClickVibration);

    // The language row: each name in its own language and font, so every player finds theirs.
    ui::Text("LanguageTitle", card, {0, 300, 900, 70}, "settings_language", ui::kBodySize, palette::kPlum);
    struct Language {
        const char* code;
        const char* name;
        const char* font;
    };
    // The size is fixed at six and the grid below is three columns by two rows; a seventh language
    // would need a third row, whose y comes out at -85, under the card's edge.
    const std::array<Language, 6> languages{{{"en", "English", "Font_EN"},
                                             {"ko", "한국어", "Font_KO"},
                                             {"vi", "Tiếng Việt", "Font_VI"},
                                             {"ru", "Русский", "Font_RU"},
                                             {"zh", "中文", "Font_ZH"},
                                             {"pt-BR", "Português", "Font_BR"}}};
    for (size_t i = 0; i < languages.size(); ++i) {
        // The remainder gives the column and the integer division the row, so the division has to
        // happen before the cast to float. For i = 4 (Chinese) that is column 1 and row 1: x 320,
        // y 40.
        const float x = 45 + static_cast<float>(i % 3) * 275;
        const float y = 165 - static_cast<float>(i / 3) * 125;
        engine::SpriteImage& chip =
            ui::Picture(std::string("Language_") + languages[i].code, card, {x, y, 260, 110}, "ui/chip_260");
        auto& choice = chip.GetGameObject().AddComponent<Dev::Scripts::UI::LanguageButton>();
        choice.code = languages[i].code;
        // The chip's component is separate from the settings popup, so it needs this link to reach
        // the popup it sits in.
        choice.SetSettingsPopup(&popup);
        chip.GetGameObject().AddComponent<engine::Button>().OnClick().AddAuthored(
            choice, &Dev::Scripts::UI::LanguageButton::Choose);
        // ui::Label takes the name as it stands, where the captions go through ui::Text with a
        // key, so the name does not change with the chosen language. The font is set per chip
        // because one language's font need not hold another's letters.
        engine::TextLabel& name =
            ui::Label("Name", chip.GetTransform(), {8, 8, 244, 94}, languages[i].name, 38, palette::kPlum);
        name.SetFontName(languages[i].font);
    }
    return root;
}

GameObject& BuildDailyPopup() {
    using namespace Dev::Scripts::UI::HomeScene;
    auto [root, popup, group] = PopupRoot<DailyPopup>("DailyPopup");
    engine::Ref<DailyPopup> self(popup);
    // Shown at home with both ads: two rows of day cards fit between them.
    const engine::Rect placement{60, ui::kCardBetweenAds.y, 960, ui::kCardBetweenAds.height};
    // Height and vertical position are those of the other cards; only the width differs, 960 with
    // 60 free on each side. Its close button calls Exit, where the settings card calls Close.
    engine::RectTransform& card = ui::KitCard(group, placement, "daily_title", [self] { self->Exit(); });
    auto& manager = card.GetGameObject().AddComponent<DailyRewardManager>();
    manager.flyCoinEvent = &Asset<Sorvane::Events::FlyCoinEvent>(assets::kFlyCoinEvent);
    manager.currentMoney = &Asset<Sorvane::Variables::ShortDoubleVariable>(assets::kMoney);
    // The loop follows the manager's cycle length, but the layout below is worked out for seven
    // days. An eighth would land at x 715, on top of the wide seventh card.
    for (int day = 0; day < DailyRewardManager::kCycleDays; ++day) {
        // Two rows of four columns; the seventh day spans the last two.
        const bool last = day == 6;
        // Day index 6 gives column 2, so x is 490; with width 430 it ends at 920, level with the
        // fourth column's right edge (715 + 205).
        const float x = 40 + static_cast<float>(day % 4) * 225;
        const float y = day < 4 ? 360 : 50;
        const float width = last ? 430 : 205;
        const std::string name = "Day" + std::to_string(day + 1);
        // One picture serves the 205 and the 430 wide cards, which is why it is sliced.
        engine::SpriteImage& face = Sliced(ui::Picture(name, card, {x, y, width, 280}, "ui/day_270"));
        ui::CentrePivot(face.GetTransform()); // the coins start from the middle of the card
        auto& dayButton = face.GetGameObject().AddComponent<DailyRewardButton>();
        // The button sits on the face itself, so the whole card takes the click.
        dayButton.button = &face.GetGameObject().AddComponent<engine::Button>();
        dayButton.button->OnClick().AddAuthored(dayButton, &DailyRewardButton::Claim);
        dayButton.active = &Sliced(ui::Picture("Active", face.GetTransform(), {0, 0, width, 280}, "ui/day_270_active"))
                                .GetGameObject();
        ui::Text("DayLabel", face.GetTransform(), {10, 200, width - 20, 70}, "daily_day", 38, palette::kPlum,
                 std::to_string(day + 1));
        // Everything about the coins hangs under one rectangle as large as the face, so that a
        // single object switches the whole look on or off.
        engine::RectTransform& coins = ui::Rect("Coins", face.GetTransform(), {0, 0, width, 280});
        dayButton.coinLook = &coins.GetGameObject();
        ui::Picture("Coin", coins, {width / 2 - 80, 30, 64, 64}, "ui/coin_64");
        // The amount is left empty here; the label is handed to the day's component, which can
        // fill it in through this field.
        dayButton.valueTxt = &ui::Label("Value", coins, {width / 2 - 10, 24, 110, 76}, "", 46, palette::kInk);
        dayButton.valueTxt->SetAlignment(engine::Alignment::Left);
        ui::Picture("Gift", coins, {width / 2 - 60, 100, 120, 100}, "ui/gift_120");
        // `day` counts from 0, so this is the card "Day2". It is the only one whose `itemLook` is
        // set, and code that uses the field has to allow for the other days.
        if (day == 1) {
            // The first time round the second day gives the catalogue's dress whose unlock key it sets.
            engine::RectTransform& dress = ui::Rect("Dress", face.GetTransform(), {0, 0, width, 280});
            dayButton.itemLook = &dress.GetGameObject();
            engine::SpriteImage& picture =
                ui::Picture("Picture", dress, {width / 2 - 60, 78, 120, 124}, "figure/items/Dress_5.icon");
            picture.SetPreserveAspect(true);
            engine::TextLabel& label =
                ui::Text("Label", dress, {10, 18, width - 20, 60}, "daily_dress", 34, palette::kRose);
            label.SetAutoSize(true);
            label.SetMinFontSize(22);
            // Dress and Coins cover the same area, so one of them must start switched off or they
            // would show on top of each other. The card starts with the coins.
            dress.GetGameObject().SetActive(false);
        }
        // The 140 wide mark is centred on either card: on the seventh day 430 / 2 - 70 = 145
        // across, and 280 / 2 - 70 = 70 up.
        dayButton.claimed = &ui::Picture("Claimed", face.GetTransform(), {width / 2 - 70, 70, 140, 140}, "ui/check_140")
                                 .GetGameObject();
        // Filled in day order, so an index in this list is the day's number less one.
        manager.rewardButton.emplace_back(dayButton);
    }
    return root;
}

GameObject& BuildGamePopup() {
    auto [root, popup, group] = PopupRoot<Dev::Scripts::UI::GameScene::GamePopup>("GamePopup");
    (void)group;
    // The play scenes' base layer: the settings button; the scenes' own parts sit on the scene canvas.
    engine::Ref<Dev::Scripts::UI::GameScene::GamePopup> self(popup);
    // This handler goes through the controller's Instance, where the home popup asks for its own
    // owner; the instance has to exist by the time of a click. The button stands at the same place
    // as on home.
    ui::PictureButton("SettingsButton", group, {40, 1740, 140, 140}, "ui/round_settings")
        .OnClick()
        .AddAuthored(&popup,
                     [self] { Dev::Scripts::UI::GameScene::GamePopupController::Instance()->ShowSettingsPopup(); });
    // Its button opens the settings at any moment of a play.
    GetFollowersReady(root, FirstOfEach<Dev::Scripts::UI::SettingsPopup>, true);
    return root;
}

// The result cards are shown with both ads (the medium rectangle comes on with them or with the chapter's
// snapshot): they sit between the two.

/// The reward line of a result popup: the coin and the amount, whose position the coins start from.
engine::TextLabel& Reward(Transform& card, float y) {
    // Everything is placed from `y`: the coin is 110 high and the label starts at y + 130, 20
    // above it. The amount starts at x 430, 20 to the right of the coin's end at 410.
    ui::Text("RewardLabel", card, {0, y + 130, 900, 70}, "reward_label", ui::kBodySize, palette::kInk);
    ui::Picture("Coin", card, {300, y, 110, 110}, "ui/coin_110");
    engine::TextLabel& amount = ui::Label("Amount", card, {430, y, 260, 110}, "100", 84, palette::kPlum);
    amount.SetAlignment(engine::Alignment::Left);
    // With the pivot in the middle, the label's position is its centre, x 560 and y + 55, so the
    // coins leave from the number and not from a corner of its box.
    ui::CentrePivot(amount.GetTransform());
    return amount;
}

GameObject& BuildDoneGamePopup() {
    using Dev::Scripts::UI::GameScene::DoneGamePopup;
    auto [root, popup, group] = PopupRoot<DoneGamePopup>("DoneGamePopup");
    // The close action is empty, unlike on the settings and daily cards: the ways on from here are
    // the two claim buttons.
    engine::RectTransform& card = ui::KitCard(group, ui::kCardBetweenAds, "result_story_title", {});
    ui::Picture("Stars", card, {310, 530, 280, 126}, "ui/stars_400");
    // At 330 the reward line's label ends at 530 (330 + 130 + 70), exactly where the stars begin;
    // a higher line would run into them.
    popup.moneyValueTxt = &Reward(card, 330);
    popup.loadingScreenEvent = &Asset<Sorvane::Events::LoadingScreenEvent>(assets::kLoadingScreenEvent);
    popup.currrentMoney = &Asset<Sorvane::Variables::ShortDoubleVariable>(assets::kMoney);
    popup.flyCoinEvent = &Asset<Sorvane::Events::FlyCoinEvent>(assets::kFlyCoinEvent);
    popup.firstPlay = &Asset<Sorvane::Variables::BooleanVariable>(assets::kFirstPlay);
    // Both claim buttons hang under this one object, so the popup can bring them in together
    // through a single field. A button placed beside it would be visible from the start.
    engine::RectTransform& later = ui::Rect("ButtonsShowAfter", card, {0, 0, 900, 360});
    popup.buttonsShowAfter = &later.GetGameObject();
    ui::KitButton("ClaimX3", later, {160, 175, 580, 140}, kReward, "claim_x3", "ui/icons/play")
        .OnClick()
        .AddAuthored(popup, &DoneGamePopup::ClaimX3);
    // The plain claim ends at y 155 and the tripled one starts at 175, both inside the 360 high
    // group and below the reward line at 330.
    ui::KitButton("Claim", later, {230, 25, 440, 130}, kPrimary, "claim")
        .OnClick()
        .AddAuthored(popup, &DoneGamePopup::Claim);
    // Its buttons come in later; then the loading screen takes over.
    GetFollowersReady(
        root, [self = engine::Ref<GameObject>(&root)] { return std::vector<GameObject*>{self.Get()}; }, true);
    GetFollowersReady(root, LaunchingPanel);
    return root;
}

GameObject& BuildBattleDonePopup() {
    using Dev::Scripts::UI::GameScene::BattleDonePopup;
    auto [root, popup, group] = PopupRoot<BattleDonePopup>("BattleDonePopup");
    engine::RectTransform& card = ui::KitCard(group, ui::kCardBetweenAds, "result_battle_title", {});
    popup.loadingScreenEvent = &Asset<Sorvane::Events::LoadingScreenEvent>(assets::kLoadingScreenEvent);
    popup.currrentMoney = &Asset<Sorvane::Variables::ShortDoubleVariable>(assets::kMoney);
    popup.flyCoinEvent = &Asset<Sorvane::Events::FlyCoinEvent>(assets::kFlyCoinEvent);

    // The card has two pages over the same area: PreShow with the reward and the claim buttons,
    // and AfterShow with the ways on. Each is one object in a field of its own, so the popup can
    // hide one and show the other.
    engine::RectTransform& pre = ui::Rect("PreShow", card, {0, 0, 900, 780});
    popup.preShow = &pre.GetGameObject();
    ui::Picture("Trophy", pre, {360, 525, 180, 150}, "ui/trophy_240");
    // Set 10 lower than in the story popup: the label ends at 520, just under the trophy at 525.
    popup.moneyValueTxt = &Reward(pre, 320);
    // Nested in the first page, so hiding PreShow takes the claim buttons with it, whatever their
    // own state.
    engine::RectTransform& later = ui::Rect("ButtonsShowAfter", pre, {0, 0, 900, 360});
    popup.buttonsShowAfter = &later.GetGameObject();
    ui::KitButton("ClaimX3", later, {160, 175, 580, 140}, kReward, "claim_x3", "ui/icons/play")
        .OnClick()
        .AddAuthored(popup, &BattleDonePopup::ClaimX3);
    ui::KitButton("Claim", later, {230, 25, 440, 130}, kPrimary, "claim")
        .OnClick()
        .AddAuthored(popup, &BattleDonePopup::Claim);

    engine::RectTransform& after = ui::Rect("AfterShow", card, {0, 0, 900, 780});
    popup.afterShow = &after.GetGameObject();
    ui::Picture("Trophy", after, {340, 440, 220, 183}, "ui/trophy_240");
    // The parts of this page keep 40 between them: Home ends at 210, this button covers 250 to 400
    // and the trophy starts at 440.
    ui::KitButton("PlayAgain", after, {160, 250, 580, 150}, kPrimary, "play_again", "ui/icons/star")
        .OnClick()
        .AddAuthored(popup, &BattleDonePopup::LoadBattle);
    ui::KitButton("Home", after, {160, 60, 580, 150}, kSecondary, "home", "ui/icons/home")
        .OnClick()
        .AddAuthored(popup, &BattleDonePopup::LoadHome);
    // Its buttons come in later; then the loading screen takes over.
    GetFollowersReady(
        root, [self = engine::Ref<GameObject>(&root)] { return std::vector<GameObject*>{self.Get()}; }, true);
    GetFollowersReady(root, LaunchingPanel);
    return root;
}

} // namespace

// Nothing is built here; each lambda runs its builder when the engine makes that template. The
// names are the link to the users: BuildPlayRoot finds "GamePopup", "SettingsPopup" and the two
// result popups by these strings, so a renamed popup has to be renamed there as well.
void RegisterPopups(Engine& engine) {
    engine.RegisterTemplate("HomePopup", []() -> GameObject& { return BuildHomePopup(); });
    engine.RegisterTemplate("SettingsPopup", []() -> GameObject& { return BuildSettingsPopup(); });
    engine.RegisterTemplate("DailyPopup", []() -> GameObject& { return BuildDailyPopup(); });
    engine.RegisterTemplate("GamePopup", []() -> GameObject& { return BuildGamePopup(); });
    engine.RegisterTemplate("DoneGamePopup", []() -> GameObject& { return BuildDoneGamePopup(); });
    engine.RegisterTemplate("BattleDonePopup", []() -> GameObject& { return BuildBattleDonePopup(); });
}

} // namespace content
