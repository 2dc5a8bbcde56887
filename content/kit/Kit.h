#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "content/kit/KitTab.h"
#include "content/kit/PillButton.h"
#include "content/kit/ToggleSwitch.h"
#include "engine/base/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"

namespace engine {
class Engine;
}

// The interface kit: the pieces every screen is built from, drawn from the interface atlas. Placements are
// rectangles in the parent's rectangle (lower-left corner and size, reference pixels); every piece pivots
// on its centre, so it scales and pops from there. Texts take a language code ("en", "ko", "vi", "ru",
// "zh", "pt-BR") that picks their font.
namespace content::kit {

enum class TextRole {
    Title,   // 72, bold
    Button,  // 54, bold
    Body,    // 42, regular
    Speech,  // 40, regular
    Price,   // 36, bold
    Counter, // 48, bold
};
float TextSize(TextRole role);
bool IsBold(TextRole role);
/// The font name of a weight for a language: Noto Sans, or Noto Sans CJK KR / SC for "ko" / "zh".
std::string FontName(bool bold, std::string_view language);
/// Registers the bold fonts FontName names (the regular ones are the text renderer's own).
void RegisterFonts(engine::Engine& engine);
/// A sprite of the built art, by name (`art::ui::panel`).
engine::Sprite& Picture(std::string_view name);

/// A rectangle placed in its parent, pivoting on its centre.
engine::RectTransform& Place(const std::string& name, engine::Transform& parent, engine::Rect placement);
/// A text in the kit's style for its role: centred, shrinking to 80 % before it wraps.
engine::TextLabel& Text(const std::string& name, engine::Transform& parent, engine::Rect placement, std::string text,
                        TextRole role, std::string_view language = "en",
                        engine::Color color = {0x4A / 255.0f, 0x2E / 255.0f, 0x4F / 255.0f, 1});
/// A picture at its placement, drawn whole (simple) or nine-sliced when its art has borders.
engine::SpriteImage& Image(const std::string& name, engine::Transform& parent, engine::Rect placement,
                           std::string_view picture);

/// A cream panel with its plum outline and a soft shadow beneath. Children go under `root`, above the body.
struct Panel {
    engine::RectTransform& root;
    engine::SpriteImage& shadow;
    engine::SpriteImage& body;
};
Panel MakePanel(const std::string& name, engine::Transform& parent, engine::Rect placement);

/// A popup card: a panel with a rose title band, a title outlined in plum, a close button on its top-right
/// corner, and `content`, the card's inside below the band.
struct PopupCard {
    engine::RectTransform& root;
    engine::SpriteImage& body;
    engine::TextLabel& title;
    engine::Button& close;
    engine::RectTransform& content;
};
PopupCard MakePopupCard(const std::string& name, engine::Transform& parent, engine::Rect placement, std::string title,
                        std::string_view language, std::function<void()> onClose);

enum class ButtonStyle { Primary, Secondary, Reward };

/// A pill button: `button` takes the clicks, `look` presses and greys it (`look.SetDisabled(true)`).
struct PillButtonParts {
    engine::Button& button;
    PillButton& look;
    /// The face, above the lip; it holds the caption and the icon.
    engine::RectTransform& face;
    engine::TextLabel* caption = nullptr;
    engine::SpriteImage* icon = nullptr;
};
/// Its height is the face plus the 10 px lip (150 for a standard button).
PillButtonParts MakeButton(const std::string& name, engine::Transform& parent, engine::Rect placement,
                           ButtonStyle style, std::string caption, std::string_view language,
                           std::function<void()> onClick);
/// A button with an icon before its caption (an empty caption leaves the icon alone).
PillButtonParts MakeIconButton(const std::string& name, engine::Transform& parent, engine::Rect placement,
                               ButtonStyle style, std::string_view icon, std::string caption, std::string_view language,
                               std::function<void()> onClick);
/// A button showing a coin amount: the coin icon before the number.
PillButtonParts MakeCoinButton(const std::string& name, engine::Transform& parent, engine::Rect placement,
                               ButtonStyle style, std::string amount, std::function<void()> onClick);

/// The round plum close button, centred on `centre`.
PillButtonParts MakeCloseButton(const std::string& name, engine::Transform& parent, engine::Vector2 centre,
                                std::function<void()> onClick);

/// A price tag: the coin icon before the price, 36 px bold.
struct PriceTag {
    engine::SpriteImage& background;
    engine::SpriteImage& coin;
    engine::TextLabel& price;
};
PriceTag MakePriceTag(const std::string& name, engine::Transform& parent, engine::Rect placement, std::string price);

/// The coin counter: a pill with the coin icon on its left end before the amount.
struct CoinCounter {
    engine::SpriteImage& background;
    engine::SpriteImage& coin;
    engine::TextLabel& amount;
};
CoinCounter MakeCoinCounter(const std::string& name, engine::Transform& parent, engine::Rect placement,
                            std::string amount);

/// A setting's switch: its icon (on and off pictures) and a sliding switch with short on and off captions.
ToggleSwitch& MakeToggle(const std::string& name, engine::Transform& parent, engine::Rect placement,
                         std::string_view iconOn, std::string_view iconOff, bool isOn, std::string onCaption,
                         std::string offCaption, std::string_view language, std::function<void(bool)> onChanged);

/// A tab of a tab bar; a tab controller selects it, or `SetSelected`.
KitTab& MakeTab(const std::string& name, engine::Transform& parent, engine::Rect placement, std::string caption,
                std::string_view language, bool selected);

/// A small coral badge with a count or a mark, centred on `centre`; it widens for longer texts.
struct Badge {
    engine::SpriteImage& background;
    engine::TextLabel& text;
};
Badge MakeBadge(const std::string& name, engine::Transform& parent, engine::Vector2 centre, std::string text);

} // namespace content::kit
