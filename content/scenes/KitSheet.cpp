/*
 * Builds a static showcase of the interface kit's widgets at fixed positions on a 1080 x 1920
 * canvas, with sample texts taken from one table row per language. RegisterKitSheet registers a
 * scene for each row, plus one that follows the device's language. Each of these scenes ends in
 * BuildSheet, which looks its row up by code. The same table supplies the list that
 * KitSheetLanguages returns, so a new row adds both a scene and a list entry, but the device's
 * language reaches that row only through a new case in DeviceLanguage.
 */
#include "content/scenes/KitSheet.h"

#include <array>

#include "art/ArtNames.h"
#include "content/kit/Kit.h"
#include "content/kit/Palette.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"

namespace content {

namespace {

using engine::Rect;
using engine::Transform;

/// The sheet's texts in one language.
struct SheetTexts {
    const char* code;
    const char* title;
    const char* body;
    const char* play;
    const char* later;
    const char* claim;
    const char* locked;
    std::array<const char*, 3> tabs;
    const char* on;
    const char* off;
};

// English has to stay first, because row 0 is the fallback of TextsFor. The values are positional,
// so a field added to SheetTexts needs its value at the same place in each row. The count has to
// follow the rows too: with one row too few the last code would be null, and TextsFor could not
// compare it.
constexpr std::array<SheetTexts, 6> kTexts = {{
    {"en",
     "Daily Reward",
     "Come back tomorrow for more coins!",
     "Play",
     "Later",
     "Claim x3",
     "Locked",
     {"Dresses", "Shoes", "Hair"},
     "On",
     "Off"},
    {"ko",
     "일일 보상",
     "내일 다시 와서 코인을 더 받으세요!",
     "플레이",
     "나중에",
     "3배 받기",
     "잠김",
     {"드레스", "신발", "헤어"},
     "켜짐",
     "꺼짐"},
    {"vi",
     "Phần thưởng hằng ngày",
     "Hãy quay lại vào ngày mai để nhận thêm xu!",
     "Chơi",
     "Để sau",
     "Nhận x3",
     "Đã khóa",
     {"Váy", "Giày", "Tóc"},
     "Bật",
     "Tắt"},
    {"ru",
     "Ежедневная награда",
     "Возвращайтесь завтра за новыми монетами!",
     "Играть",
     "Позже",
     "Забрать x3",
     "Закрыто",
     {"Платья", "Обувь", "Причёски"},
     "Вкл",
     "Выкл"},
    {"zh",
     "每日奖励",
     "明天再来领取更多金币！",
     "开始",
     "稍后",
     "领取 x3",
     "已锁定",
     {"连衣裙", "鞋子", "发型"},
     "开",
     "关"},
    {"pt-BR",
     "Recompensa diária",
     "Volte amanhã para ganhar mais moedas!",
     "Jogar",
     "Depois",
     "Pegar x3",
     "Bloqueado",
     {"Vestidos", "Sapatos", "Cabelo"},
     "Lig.",
     "Desl."},
}};

// Returns a reference into the static table, so it outlives the caller's string. The match is
// exact and case-sensitive: "pt-BR" finds its row, while "pt" or "pt-br" falls through to English.
const SheetTexts& TextsFor(std::string_view language) {
    for (const SheetTexts& t : kTexts) {
        if (t.code == language) {
            return t;
        }
    }
    return kTexts[0];
}

/// One button in its three states side by side: resting, pressed, disabled.
template <class Make> void ButtonRow(Transform& root, float y, Make make) {
    // The state gives both the name's suffix and the column: the 320 wide buttons start at x 45,
    // 380 and 715, which leaves 15 between them and ends the row at 1035. State 0 stays as `make`
    // built it.
    for (int state = 0; state < 3; ++state) {
        kit::PillButtonParts parts = make("State" + std::to_string(state), Rect{45.0f + state * 335.0f, y, 320, 150});
        if (state == 1) {
            parts.look.ShowPressed(true);
        } else if (state == 2) {
            parts.look.SetDisabled(true);
        }
    }
}

void BuildSheet(std::string_view language) {
    const SheetTexts& t = TextsFor(language);
    engine::Canvas& canvas = ui::RootCanvas("KitSheet", 0);
    Transform& root = canvas.GetTransform();
    ui::Panel("Background", root, {0, 0, 1080, 1920}, kit::palette::Hex(0xF1E9F6));

    // A panel with body text, and a popup card with its title and close button.
    kit::PopupCard card = kit::MakePopupCard("Card", root, {60, 1500, 960, 380}, t.title, language, nullptr);
    kit::Text("Body", card.content, {0, 20, 520, 150}, t.body, kit::TextRole::Body, language);
    kit::MakeCoinButton("Claim", card.content, {560, 10, 300, 150}, kit::ButtonStyle::Reward, "100", nullptr);

    // Buttons: primary, secondary, reward with the ad icon, reward with a coin amount.
    Transform& buttons = ui::Rect("Buttons", root, {0, 760, 1080, 680});
    // The lambdas capture by reference, which holds because ButtonRow calls them before it returns
    // and keeps none. y counts from the bottom, so this first row is the topmost; the rows are 170
    // apart, 20 more than a button's height.
    ButtonRow(buttons, 510, [&](const std::string& name, Rect r) {
        return kit::MakeButton("Primary" + name, buttons, r, kit::ButtonStyle::Primary, t.play, language, nullptr);
    });
    ButtonRow(buttons, 340, [&](const std::string& name, Rect r) {
        return kit::MakeButton("Secondary" + name, buttons, r, kit::ButtonStyle::Secondary, t.later, language, nullptr);
    });
    ButtonRow(buttons, 170, [&](const std::string& name, Rect r) {
        return kit::MakeIconButton("Watch" + name, buttons, r, kit::ButtonStyle::Reward, art::ui::icons::play, t.claim,
                                   language, nullptr);
    });
    ButtonRow(buttons, 0, [&](const std::string& name, Rect r) {
        // The amount is a plain string outside the table, so it is the same in each language.
        return kit::MakeCoinButton("Buy" + name, buttons, r, kit::ButtonStyle::Reward, "250", nullptr);
    });

    // Price tags, the coin counter, the close button (resting, pressed).
    kit::MakePriceTag("Price", root, {60, 630, 170, 64}, "100");
    kit::MakePriceTag("PriceLong", root, {250, 630, 200, 64}, "12.5k");
    kit::MakeCoinCounter("Counter", root, {520, 616, 260, 96}, "1,250");
    kit::MakeCloseButton("Close", root, {860, 662}, nullptr);
    kit::MakeCloseButton("ClosePressed", root, {980, 662}, nullptr).look.ShowPressed(true);

    // A panel with tabs on its top edge (the first selected) and the settings' switches, on and off.
    for (int i = 0; i < 3; ++i) {
        // The tabs start at x 80, 310 and 540. Their bottom at 464 lies 6 below the panel's top
        // edge (150 + 320 = 470), so no gap opens between tab and panel.
        kit::MakeTab("Tab" + std::to_string(i), root, {80.0f + i * 230.0f, 464, 220, 120}, t.tabs[i], language, i == 0);
    }
    kit::MakeBadge("Badge", root, {850, 530}, "3");
    kit::MakeBadge("BadgeWide", root, {940, 530}, "99+");
    kit::MakeBadge("BadgeNew", root, {1030, 530}, "!");
    kit::Panel panel = kit::MakePanel("Panel", root, {40, 150, 1000, 320});
    const std::array<std::pair<std::string_view, std::string_view>, 3> icons = {{
        {art::ui::icons::music_on, art::ui::icons::music_off},
        {art::ui::icons::sound_on, art::ui::icons::sound_off},
        {art::ui::icons::vibration_on, art::ui::icons::vibration_off},
    }};
    for (int i = 0; i < 3; ++i) {
        // `on` counts columns and is not the switch's value: 0 is the switched-on column at x 80,
        // 1 the switched-off one at x 580. The rows go down from y 210 to 10.
        for (int on = 0; on < 2; ++on) {
            kit::MakeToggle("Toggle" + std::to_string(i) + (on ? "Off" : "On"), panel.root,
                            {80.0f + on * 500.0f, 210.0f - i * 100.0f, 300, 100}, icons[i].first, icons[i].second,
                            on == 0, t.on, t.off, language, nullptr);
        }
    }

    // The icons.
    const std::array<std::string_view, 9> glyphs = {
        art::ui::icons::play, art::ui::icons::home,  art::ui::icons::settings,
        art::ui::icons::gift, art::ui::icons::lock,  art::ui::icons::check,
        art::ui::icons::star, art::ui::icons::heart, art::ui::coin};
    // Nine icons at a step of 112 reach from x 40 to 1032. A tenth would start at 1048 and run
    // past the 1080 edge.
    for (size_t i = 0; i < glyphs.size(); ++i) {
        kit::Image("Icon" + std::to_string(i), root, {40.0f + static_cast<float>(i) * 112.0f, 20, 96, 96}, glyphs[i]);
    }
    (void)t.locked;
}

/// The sheet's language for the device's (English when the sheet does not speak it).
const char* DeviceLanguage() {
    // The codes returned here must equal those in kTexts letter for letter, or TextsFor quietly
    // shows English. Portuguese gets the Brazilian row whatever the region.
    switch (engine::Engine::Current().GetAppInfo().GetSystemLanguage()) {
    case engine::SystemLanguage::Korean:
        return "ko";
    case engine::SystemLanguage::Vietnamese:
        return "vi";
    case engine::SystemLanguage::Russian:
        return "ru";
    case engine::SystemLanguage::Chinese:
        return "zh";
    case engine::SystemLanguage::Portuguese:
        return "pt-BR";
    default:
        return "en";
    }
}

} // namespace

void RegisterKitSheet(engine::Engine& engine) {
    for (const SheetTexts& t : kTexts) {
        // The closure keeps its own copy of the code, and BuildSheet views that copy during the
        // build. A reference to this loop's local would dangle by the time the scene is built.
        const std::string code = t.code;
        engine.RegisterScene(std::string(kKitSheetScene) + "." + code, [code] { BuildSheet(code); });
    }
    // The language is asked for inside the lambda, so it is read when the scene is built and not
    // at registration.
    engine.RegisterScene(kKitSheetScene, [] { BuildSheet(DeviceLanguage()); });
}

// The list is filled on the first call, in the table's order, and later calls return the same
// vector, so callers may hold on to the reference.
const std::vector<std::string>& KitSheetLanguages() {
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> out;
        for (const SheetTexts& t : kTexts) {
            out.emplace_back(t.code);
        }
        return out;
    }();
    return codes;
}

} // namespace content
