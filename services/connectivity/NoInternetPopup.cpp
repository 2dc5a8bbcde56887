/*
 * Builds the popup's object tree in code, from the canvas root down to the shade, panel, message
 * and button, then hands the root and the button to the watcher. Small helpers create each
 * rectangle and fix its anchors, so the builder only names sizes and positions.
 */
#include "services/connectivity/NoInternetPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"
#include "services/connectivity/CheckInternetConnection.h"

namespace Dev::Scripts::AdsLib {

namespace {

// The object is created with a RectTransform as its transform, which is why the cast result is
// dereferenced without a null test.
engine::RectTransform& MakeRect(const char* name, engine::Transform& parent) {
    auto& go = engine::GameObject::CreateWith<engine::RectTransform>(name, &parent);
    return *dynamic_cast<engine::RectTransform*>(&go.GetTransform());
}

engine::RectTransform& MakeStretched(const char* name, engine::Transform& parent) {
    engine::RectTransform& rt = MakeRect(name, parent);
    // Anchors on the parent's opposite corners with zero offsets make the rectangle fill its
    // parent at any size.
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({1, 1});
    rt.SetOffsetMin({0, 0});
    rt.SetOffsetMax({0, 0});
    return rt;
}

engine::RectTransform& MakeCentered(const char* name, engine::Transform& parent, engine::Vector2 position,
                                    engine::Vector2 size) {
    engine::RectTransform& rt = MakeRect(name, parent);
    // With anchors and pivot all in the middle, the position is the distance from the parent's
    // centre to this rectangle's centre.
    rt.SetAnchorMin({0.5f, 0.5f});
    rt.SetAnchorMax({0.5f, 0.5f});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

engine::TextLabel& AddLabel(engine::RectTransform& rt, const char* text, float fontSize) {
    auto& label = rt.GetGameObject().AddComponent<engine::TextLabel>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetAlignment(engine::Alignment::Center);
    // A label lets touches through, so a tap on the "Settings" text reaches the button beneath it.
    label.SetRaycastTarget(false);
    return label;
}

} // namespace

engine::GameObject& NoInternetPopup::Build(CheckInternetConnection& watcher) {
    engine::RectTransform& root = MakeRect("NoInternetPopup", watcher.GetTransform());
    engine::GameObject& popup = root.GetGameObject();
    // Hidden from the start: the watcher shows it only once it has seen the device offline.
    popup.SetActive(false);

    auto& canvas = popup.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(SortingOrder);
    auto& scaler = popup.AddComponent<engine::CanvasScaler>();
    // The sizes below are units of this 1080 by 1920 reference, not pixels. On a 2160 by 3840
    // screen the scale is 2, so the 860-unit panel is 1720 pixels wide.
    scaler.SetReferenceResolution({1080, 1920});
    scaler.SetMatchWidthOrHeight(0.5f);
    popup.AddComponent<engine::GraphicRaycaster>();

    // Takes every touch, so the game behind cannot be played while offline.
    auto& shade = MakeStretched("Shade", root).GetGameObject().AddComponent<engine::SpriteImage>();
    shade.SetColor(engine::Color(0, 0, 0, 0.75f));

    engine::RectTransform& panel = MakeCentered("Panel", root, {0, 0}, {860, 600});
    panel.GetGameObject().AddComponent<engine::SpriteImage>().SetColor(engine::Color(1, 1, 1, 1));

    AddLabel(MakeCentered("Message", panel, {0, 110}, {780, 240}), Message, 52)
        .SetColor(engine::Color(0.2f, 0.2f, 0.2f, 1));

    // Centred at -170 and 150 high, the button spans -245 to -95. The message spans -10 to 230, so
    // they do not overlap and both fit the panel's -300 to 300.
    engine::RectTransform& buttonRect = MakeCentered("SettingsButton", panel, {0, -170}, {480, 150});
    engine::GameObject& buttonObject = buttonRect.GetGameObject();
    buttonObject.AddComponent<engine::SpriteImage>().SetColor(engine::Color(0.93f, 0.36f, 0.6f, 1));
    auto& button = buttonObject.AddComponent<engine::Button>();
    button.OnClick().AddAuthored(watcher, &CheckInternetConnection::OpenNetworkSettings);
    AddLabel(MakeStretched("Label", buttonRect), "Settings", 56).SetColor(engine::Color(1, 1, 1, 1));

    // The watcher uses popup from its OnStart on, so Build has to run before the watcher's first
    // frame.
    watcher.popup = &popup;
    watcher.button = &buttonObject;
    return popup;
}

} // namespace Dev::Scripts::AdsLib
