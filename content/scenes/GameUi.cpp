#include "content/scenes/GameUi.h"

#include "content/GameAssets.h"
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
    if (!key.empty()) {
        // The lip under a pill takes its lower 10 px; the caption centres on the face above it.
        Text(name + "Text", image.GetTransform(), {20, 14, placement.width - 40, placement.height - 14}, key, size,
             engine::Color::white());
    }
    return button;
}

engine::RectTransform& PopupCard(engine::Transform& popupRoot, engine::Rect card, const std::string& art) {
    Panel("Dimmer", popupRoot, {0, 0, 1080, 1920}, palette::kShade);
    return dynamic_cast<engine::RectTransform&>(Picture("Card", popupRoot, card, art).GetTransform());
}

} // namespace content::ui
