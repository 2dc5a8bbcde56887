#pragma once
// The game's interface vocabulary on top of UiBuilder: the palette, texts that follow the language, and
// buttons with pictures.
#include <string>

#include "content/scenes/UiBuilder.h"

namespace engine {
class Sprite;
}

namespace content::ui {

namespace palette {
inline constexpr engine::Color kRose{0.949f, 0.482f, 0.651f, 1};
inline constexpr engine::Color kPlum{0.549f, 0.247f, 0.494f, 1};
inline constexpr engine::Color kLilac{0.788f, 0.655f, 0.922f, 1};
inline constexpr engine::Color kCream{1.0f, 0.965f, 0.933f, 1};
inline constexpr engine::Color kMint{0.494f, 0.839f, 0.757f, 1};
inline constexpr engine::Color kGold{1.0f, 0.784f, 0.239f, 1};
inline constexpr engine::Color kInk{0.290f, 0.180f, 0.310f, 1};
inline constexpr engine::Color kGrey{0.784f, 0.749f, 0.776f, 1};
inline constexpr engine::Color kShade{0.290f, 0.180f, 0.310f, 0.55f};
} // namespace palette

/// Reference sizes of the art direction.
inline constexpr float kTitleSize = 72;
inline constexpr float kButtonSize = 54;
inline constexpr float kBodySize = 42;

/// The ads' places on the 1080 x 1920 frame (3 px per density-independent unit): the banner along the bottom
/// (50 units) and the medium rectangle (300 x 250 units, 50 units down, against the right edge) in the upper
/// part, x 180 to 1080. Screens shown with them keep their titles, texts and buttons clear of both.
inline constexpr float kBannerTop = 150;
inline constexpr float kMediumRectangleBottom = 1020;
/// A popup card shown with the ads: from just above the banner to just below the medium rectangle, leaving
/// room for the close button that stands out of the card's corner.
inline constexpr engine::Rect kCardBetweenAds{90, kBannerTop + 20, 900, kMediumRectangleBottom - 40 - kBannerTop - 20};

/// A text from the interface table in the selected language and its font; "{0}" becomes `argument`.
engine::TextLabel& Text(const std::string& name, engine::Transform& parent, engine::Rect placement,
                        const std::string& key, float size, engine::Color color, const std::string& argument = "");
/// Binds a kit text to an interface-table entry: it follows the language, in its weight's font.
engine::TextLabel& Localize(engine::TextLabel& label, const std::string& key, bool bold,
                            const std::string& argument = "");
/// A kit pill button with a localised caption (the kit's pressed and disabled looks come with it).
engine::Button& KitButton(const std::string& name, engine::Transform& parent, engine::Rect placement, int style,
                          const std::string& key, const char* icon = nullptr);
/// A kit popup card (rose title band, close button "Close") with a localised title; returns its root.
/// Without `onClose` the card has no close button (the player must choose).
engine::RectTransform& KitCard(engine::Transform& popupRoot, engine::Rect card, const std::string& titleKey,
                               std::function<void()> onClose);
/// A picture placed by its lower-left corner and size.
engine::SpriteImage& Picture(const std::string& name, engine::Transform& parent, engine::Rect placement,
                             const std::string& art);
/// A button with a picture and, when `key` is not empty, a localised caption.
engine::Button& PictureButton(const std::string& name, engine::Transform& parent, engine::Rect placement,
                              const std::string& art, const std::string& key = "", float size = kButtonSize);
/// Moves a rectangle's pivot to its centre without moving it, so that its position (where coins start,
/// where it scales from) is its middle.
void CentrePivot(engine::Transform& rect);
/// A full-screen dimmer and a cream card, as every popup has; returns the card.
engine::RectTransform& PopupCard(engine::Transform& popupRoot, engine::Rect card, const std::string& art);

} // namespace content::ui
