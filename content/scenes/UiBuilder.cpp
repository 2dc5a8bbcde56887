/*
 * Small factories for interface elements, layered on one another: Rect creates and places an
 * object, Panel and Label add a picture or a text to it, and ButtonWithText combines both with a
 * button. Placements are measured from the parent's lower-left corner in the pixels of the 1080 x
 * 1920 reference that RootCanvas sets up.
 */
#include "content/scenes/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"

namespace content::ui {

using engine::GameObject;
using engine::RectTransform;

namespace {
// The cast is to a reference, so an object created without a RectTransform throws std::bad_cast
// here.
RectTransform& RectOf(GameObject& go) {
    return dynamic_cast<RectTransform&>(go.GetTransform());
}
} // namespace

engine::Canvas& RootCanvas(const std::string& name, int sortingOrder) {
    GameObject& go = GameObject::CreateWith<RectTransform>(name);
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    auto& scaler = go.AddComponent<engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    // Half weight each for width and height, so neither alone decides the scale on screens of
    // another shape.
    scaler.SetMatchWidthOrHeight(0.5f);
    go.AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

RectTransform& Rect(const std::string& name, engine::Transform& parent, engine::Rect placement) {
    RectTransform& rt = RectOf(GameObject::CreateWith<RectTransform>(name, &parent));
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    // Centred, so that what scales, pops or flies from the element does so from its middle.
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(placement.size());
    // With a centred pivot the position has to be the centre: {600, 30, 440, 120} is placed at
    // {820, 90}.
    rt.SetAnchoredPosition(placement.center());
    return rt;
}

RectTransform& Fill(const std::string& name, engine::Transform& parent) {
    RectTransform& rt = RectOf(GameObject::CreateWith<RectTransform>(name, &parent));
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    // With the anchors on the parent's corners the size is a difference from the parent's, so zero
    // means exactly as large.
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
    return rt;
}

engine::SpriteImage& Panel(const std::string& name, engine::Transform& parent, engine::Rect placement,
                           engine::Color color) {
    auto& image = Rect(name, parent, placement).GetGameObject().AddComponent<engine::SpriteImage>();
    image.SetColor(color);
    return image;
}

engine::TextLabel& Label(const std::string& name, engine::Transform& parent, engine::Rect placement,
                         const std::string& text, float size, engine::Color color) {
    auto& label = Rect(name, parent, placement).GetGameObject().AddComponent<engine::TextLabel>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(engine::Alignment::Center);
    // Texts let touches through, so a caption does not block the button beneath it.
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& ButtonWithText(const std::string& name, engine::Transform& parent, engine::Rect placement,
                               const std::string& text, engine::Color color, std::function<void()> onClick) {
    engine::SpriteImage& image = Panel(name, parent, placement, color);
    auto& button = image.GetGameObject().AddComponent<engine::Button>();
    // An empty function is not added, since calling it on a click would throw.
    if (onClick) {
        button.OnClick().AddListener(std::move(onClick));
    }
    Label(name + "Text", image.GetTransform(), {0, 0, placement.width, placement.height}, text, 56,
          engine::Color::white());
    return button;
}

} // namespace content::ui
