/*
 * Builds the game's interface parts from UiBuilder and kit pieces and attaches the components that
 * make their texts follow the language. Captions start blank or empty, and a LocalizedText with
 * table and key supplies the words. Text does this for plain labels with a FontController beside
 * it, while Localize does it for kit labels and picks the font by weight.
 */
#include "content/scenes/GameUi.h"

#include "content/GameAssets.h"
#include "content/kit/Kit.h"
#include "engine/core/GameObject.h"
#include "game/ui/FontController.h"
#include "game/ui/LocalizedText.h"

namespace content::ui {

engine::TextLabel& Text(const std::string& name, engine::Transform& parent, engine::Rect placement,
                        const std::string& key, float size, engine::Color color, const std::string& argument) {
    engine::TextLabel& label = Label(name, parent, placement, "", size, color);
    label.SetWrapping(true);
    engine::GameObject& go = label.GetGameObject();
    auto& localized = go.AddComponent<Dev::Scripts::UI::LocalizedText>();
    localized.table = assets::kUiTable;
    localized.key = key;
    localized.argument = argument;
    go.AddComponent<Dev::Scripts::UI::FontController>();
    return label;
}

// Adds a new LocalizedText at each call, so call it once per label. The `fontFor` callback keeps
// `bold` by value and asks the kit for the font of each language code.
engine::TextLabel& Localize(engine::TextLabel& label, const std::string& key, bool bold, const std::string& argument) {
    auto& localized = label.GetGameObject().AddComponent<Dev::Scripts::UI::LocalizedText>();
    localized.table = assets::kUiTable;
    localized.key = key;
    localized.argument = argument;
    localized.text = &label;
    localized.fontFor = [bold](const std::string& code) { return kit::FontName(bold, code); };
    return label;
}

engine::Button& KitButton(const std::string& name, engine::Transform& parent, engine::Rect placement, int style,
                          const std::string& key, const char* icon) {
    // `style` must be the number of a kit::ButtonStyle value; the cast doesn't check it.
    const auto look = static_cast<kit::ButtonStyle>(style);
    kit::PillButtonParts parts = icon ? kit::MakeIconButton(name, parent, placement, look, icon, " ", "en", {})
                                      : kit::MakeButton(name, parent, placement, look, " ", "en", {});
    // When the kit returns no caption, `key` goes unused.
    if (parts.caption) {
        Localize(*parts.caption, key, true);
    }
    return parts.button;
}

engine::RectTransform& KitCard(engine::Transform& popupRoot, engine::Rect card, const std::string& titleKey,
                               std::function<void()> onClose) {
    Panel("Dimmer", popupRoot, {0, 0, 1080, 1920}, palette::kShade);
    // Read before the move below, because a moved-from std::function may no longer tell whether it
    // held a callback.
    const bool closable = static_cast<bool>(onClose);
    kit::PopupCard parts = kit::MakePopupCard("Card", popupRoot, card, " ", "en", std::move(onClose));
    Localize(parts.title, titleKey, true);
    parts.close.GetGameObject().SetActive(closable);
    return parts.root;
}

engine::SpriteImage& Picture(const std::string& name, engine::Transform& parent, engine::Rect placement,
                             const std::string& art) {
    engine::SpriteImage& image = Panel(name, parent, placement, engine::Color::white());
    image.SetSprite(&Art(art));
    return image;
}

engine::Button& PictureButton(const std::string& name, engine::Transform& parent, engine::Rect placement,
                              const std::string& art, const std::string& key, float size) {
    engine::SpriteImage& image = Picture(name, parent, placement, art);
    auto& button = image.GetGameObject().AddComponent<engine::Button>();
    // For a 700 x 150 picture the caption box starts at (20, 14) and measures 660 x 136.
    if (!key.empty()) {
        // The lip under a pill takes its lower 10 px; the caption centres on the face above it.
        Text(name + "Text", image.GetTransform(), {20, 14, placement.width - 40, placement.height - 14}, key, size,
             engine::Color::white());
    }
    return button;
}

void CentrePivot(engine::Transform& transform) {
    auto& rect = dynamic_cast<engine::RectTransform&>(transform);
    // A pivot at (0, 0) with size 200 x 100 and position (10, 20) gives a shift of (100, 50) and a
    // new position of (110, 70). SizeDelta is taken as the size, which holds while both anchors
    // are the same point; the shift ignores scale and rotation.
    const engine::Vector2 offset = engine::Vector2{0.5f, 0.5f} - rect.Pivot();
    const engine::Vector2 shift{offset.x * rect.SizeDelta().x, offset.y * rect.SizeDelta().y};
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition(rect.AnchoredPosition() + shift);
}

engine::RectTransform& PopupCard(engine::Transform& popupRoot, engine::Rect card, const std::string& art) {
    Panel("Dimmer", popupRoot, {0, 0, 1080, 1920}, palette::kShade);
    return dynamic_cast<engine::RectTransform&>(Picture("Card", popupRoot, card, art).GetTransform());
}

} // namespace content::ui
