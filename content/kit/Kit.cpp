/*
 * Builds interface pieces as trees of game objects and returns references to the parts a screen
 * changes later. A placement goes through Place, which turns a lower-left rectangle into a centred
 * pivot, while layers that follow their parent's size go through Inset. Text and Image add the
 * component on top of that, and the larger builders combine these helpers, then wire the behaviour
 * components that swap pictures and handle clicks. Pictures come from the current engine's art
 * library, so an engine must be current before building. Bold texts use font names that
 * RegisterFonts has to register.
 */
#include "content/kit/Kit.h"

#include <filesystem>

#include "art/ArtNames.h"
#include "content/kit/IconRow.h"
#include "content/kit/Palette.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/FontAsset.h"
#include "engine/render/FontLibrary.h"
#include "framework/ui/buttons/Toggle.h"

namespace content::kit {

using engine::Color;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::SpriteImage;
using engine::TextLabel;
using engine::Vector2;

namespace {

// Height of the strip of lip that shows below a pill's face. Layout code subtracts it from the
// placement's height to get the face's height.
constexpr float kLip = 10;
constexpr const char* kBold = "Kit_Bold";
constexpr const char* kBoldKorean = "Kit_Bold_KO";
constexpr const char* kBoldChinese = "Kit_Bold_ZH";

bool IsKorean(std::string_view language) {
    return language == "ko";
}
// The hyphen in the prefix lets regional codes such as "zh-TW" through without matching a longer
// code that merely begins with "zh".
bool IsChinese(std::string_view language) {
    return language == "zh" || language.rfind("zh-", 0) == 0;
}

/// The bold face beside an installed regular one ("NotoSans-Regular.ttf" -> "NotoSans-Bold.ttf"); the
/// regular face when there is none.
void UseBoldOf(engine::FontAsset& font, std::string_view language) {
    engine::FontLibrary& fonts = engine::Engine::Current().GetService<engine::FontLibrary>();
    const engine::FontLibrary::FamilyRequest request = engine::FontLibrary::FamilyForLanguage(language);
    std::optional<engine::FontLocation> regular = fonts.Find(request.family, request.language);
    // Without a located file there is no path to derive the bold one from, so the asset gets the
    // family and language instead.
    if (!regular) {
        font.SetFamily(request.family);
        font.SetLanguage(request.language);
        return;
    }
    // Starts as a copy, so whatever else the location holds carries over to the bold face and only
    // the path differs.
    engine::FontLocation bold = *regular;
    // Searching from the end changes the file name rather than a folder called "Regular" earlier
    // in the path. The 7 is the length of "Regular". A path without that word stays as it is, and
    // the regular face is used.
    if (size_t at = bold.path.rfind("Regular"); at != std::string::npos) {
        bold.path.replace(at, 7, "Bold");
    }
    font.SetLocation(std::filesystem::exists(bold.path) ? bold : *regular);
}

// The reference cast throws std::bad_cast when the object has a plain transform, so call it only
// on objects created with a RectTransform.
RectTransform& RectOf(GameObject& go) {
    return dynamic_cast<RectTransform&>(go.GetTransform());
}

/// A child that fills its parent, inset by `inset` (left, bottom, right, top).
RectTransform& Inset(const std::string& name, engine::Transform& parent, engine::Vector4 inset) {
    // Positive insets shrink the child and negative ones let it reach past its parent. The
    // upper-right offset is measured outward, hence the minus signs: a right inset of 24 becomes
    // -24.
    RectTransform& rt = ui::Fill(name, parent);
    rt.SetPivot({0.5f, 0.5f});
    rt.SetOffsetMin({inset.x, inset.y});
    rt.SetOffsetMax({-inset.z, -inset.w});
    return rt;
}

// Like Image, but tied to the parent's edges, so the layer follows when the parent is resized. Art
// with borders is sliced to keep its corners undistorted at different sizes.
SpriteImage& FillImage(const std::string& name, engine::Transform& parent, engine::Vector4 inset,
                       std::string_view picture) {
    SpriteImage& image = Inset(name, parent, inset).GetGameObject().AddComponent<SpriteImage>();
    engine::Sprite& sprite = Picture(picture);
    image.SetSprite(&sprite);
    image.SetType(sprite.HasBorder() ? engine::ImageType::Sliced : engine::ImageType::Simple);
    return image;
}

struct Style {
    std::string_view face, pressed, lip;
    Color outline;
};

Style StyleOf(ButtonStyle style) {
    switch (style) {
    case ButtonStyle::Secondary:
        return {art::ui::button::secondary_face, art::ui::button::secondary_face_pressed,
                art::ui::button::secondary_lip, palette::Hex(0x3F9581)};
    case ButtonStyle::Reward:
        return {art::ui::button::reward_face, art::ui::button::reward_face_pressed, art::ui::button::reward_lip,
                palette::Hex(0xC77F12)};
    // Leaves the switch for the return below, which also gives a value outside the enum the
    // primary style.
    case ButtonStyle::Primary:
        break;
    }
    return {art::ui::button::primary_face, art::ui::button::primary_face_pressed, art::ui::button::primary_lip,
            palette::Hex(0xB84A77)};
}

// Turns art names into the sprites PillButton swaps between. The face is required; an empty
// pressed or lip name becomes a null pointer, as in the disabled look, which has no pressed
// picture, and in the close button, which has no separate lip.
PillButton::Look LookOf(std::string_view face, std::string_view pressed, std::string_view lip, Color outline) {
    PillButton::Look look;
    look.face = &Picture(face);
    look.pressed = pressed.empty() ? nullptr : &Picture(pressed);
    look.lip = lip.empty() ? nullptr : &Picture(lip);
    look.captionOutline = outline;
    return look;
}

/// The pill without its content: lip, face, the press look and the click.
PillButtonParts MakePill(const std::string& name, engine::Transform& parent, Rect placement, ButtonStyle style,
                         std::function<void()> onClick) {
    RectTransform& root = Place(name, parent, placement);
    GameObject& go = root.GetGameObject();
    auto& button = go.AddComponent<engine::Button>();
    // An empty function is not registered, because calling one throws std::bad_function_call.
    // Passing no handler is therefore allowed, and a listener can be added through the returned
    // button.
    if (onClick) {
        button.OnClick().AddListener(std::move(onClick));
    }
    const Style s = StyleOf(style);
    // The lip is created before the face so that it lies beneath it. In a 150 high pill the lip
    // covers 0 to 140 and the face 10 to 150, leaving 10 px of lip visible at the bottom.
    SpriteImage& lip = FillImage("Lip", root, {0, 0, 0, kLip}, s.lip);
    SpriteImage& face = FillImage("Face", root, {0, kLip, 0, 0}, s.face);
    auto& look = go.AddComponent<PillButton>();
    look.button = &button;
    look.lipImage = &lip;
    look.faceImage = &face;
    look.lipHeight = kLip;
    look.normal = LookOf(s.face, s.pressed, s.lip, s.outline);
    look.disabled = LookOf(art::ui::button::disabled_face, {}, art::ui::button::disabled_lip, palette::Hex(0x958A93));
    // The caption and icon pointers are still null here; Caption and WithIconRow fill them in.
    return {button, look, *face.GetRectTransform()};
}

/// The caption on the face: white, outlined in a darker tint of the face.
TextLabel& Caption(PillButtonParts& parts, engine::Transform& parent, Rect placement, std::string caption,
                   std::string_view language) {
    TextLabel& label =
        Text("Caption", parent, placement, std::move(caption), TextRole::Button, language, palette::kWhite);
    // Reads the outline from the normal look, so MakePill must have set that look first.
    label.SetOutline(3, parts.look.normal.captionOutline);
    // Stored twice: in the parts for the caller, and in the look for the button's own changes of
    // state. The parts come in by reference so that the caller's copy gets the pointer.
    parts.caption = &label;
    parts.look.caption = &label;
    return label;
}

/// A row of the picture, then the text, centred together in `row`.
IconRow& MakeIconRow(engine::RectTransform& row, SpriteImage& icon, TextLabel* label, float spacing) {
    auto& arranged = row.GetGameObject().AddComponent<IconRow>();
    arranged.icon = icon.GetRectTransform();
    arranged.label = label;
    arranged.spacing = spacing;
    // Lays the row out at once instead of waiting for the first late update. The label may be
    // null, in which case the icon is centred alone.
    arranged.Arrange();
    return arranged;
}

/// A row centred in the face: the picture, then the text.
PillButtonParts WithIconRow(PillButtonParts parts, Rect placement, std::string_view picture, float iconSize,
                            std::string text, std::string_view language) {
    // For a 400 by 150 button the face is 140 high and the row 352 wide, so a 76 px icon sits at
    // height 32.
    const float faceHeight = placement.height - kLip;
    RectTransform& row = Inset("Row", parts.face, {24, 0, 24, 0});
    // The 48 is the row's two side insets of 24; change them together.
    const float rowWidth = placement.width - 48;
    // The horizontal position 0 is provisional: MakeIconRow moves the icon as soon as the label is
    // known. Only the height and size set here last.
    parts.icon = &Image("Icon", row, {0, (faceHeight - iconSize) / 2, iconSize, iconSize}, picture);
    parts.icon->SetRaycastTarget(false);
    parts.look.icon = parts.icon;
    // Stays null for an empty text, so no caption object is created and the returned caption
    // pointer is null too.
    TextLabel* label = nullptr;
    if (!text.empty()) {
        // Too long for one line even at 80 %, the caption wraps onto a second line of the face.
        label = &Caption(parts, row, {0, 6, rowWidth, faceHeight - 12}, std::move(text), language);
    }
    MakeIconRow(row, *parts.icon, label, 10);
    return parts;
}

} // namespace

float TextSize(TextRole role) {
    switch (role) {
    case TextRole::Title:
        return 72;
    case TextRole::Button:
        return 54;
    case TextRole::Body:
        return 42;
    case TextRole::Speech:
        return 40;
    case TextRole::Price:
        return 36;
    case TextRole::Counter:
        return 48;
    }
    // Reached only by a value outside the enum, which gets the body size.
    return 42;
}

bool IsBold(TextRole role) {
    return role != TextRole::Body && role != TextRole::Speech;
}

// The language is tested before the weight, as Korean and Chinese have a font of their own for
// both weights. The remaining languages, "vi" and "ru" among them, share one bold font.
std::string FontName(bool bold, std::string_view language) {
    if (IsKorean(language)) {
        return bold ? kBoldKorean : "Font_KO";
    }
    if (IsChinese(language)) {
        return bold ? kBoldChinese : "Font_ZH";
    }
    return bold ? kBold : "";
}

// Registers under the same constants that FontName returns, which keeps the two in step. A further
// bold name in FontName needs a registration here.
void RegisterFonts(engine::Engine& engine) {
    engine.RegisterAsset<engine::FontAsset>(kBold, [](engine::FontAsset& f) { UseBoldOf(f, "en"); });
    engine.RegisterAsset<engine::FontAsset>(kBoldKorean, [](engine::FontAsset& f) { UseBoldOf(f, "ko"); });
    engine.RegisterAsset<engine::FontAsset>(kBoldChinese, [](engine::FontAsset& f) { UseBoldOf(f, "zh"); });
}

// Returns a reference, and callers in this kit keep its address in images and looks.
engine::Sprite& Picture(std::string_view name) {
    return engine::Engine::Current().GetService<engine::ArtLibrary>().Get(name);
}

// With both anchors on the parent's lower-left corner, the size delta is the plain size and the
// anchored position is the pivot's distance from that corner. A placement of {10, 20, 100, 50}
// gives size 100 by 50 and position (60, 45).
RectTransform& Place(const std::string& name, engine::Transform& parent, Rect placement) {
    RectTransform& rt = RectOf(GameObject::CreateWith<RectTransform>(name, &parent));
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(placement.size());
    rt.SetAnchoredPosition(placement.center());
    return rt;
}

TextLabel& Text(const std::string& name, engine::Transform& parent, Rect placement, std::string text, TextRole role,
                std::string_view language, Color color) {
    auto& label = Place(name, parent, placement).GetGameObject().AddComponent<TextLabel>();
    label.SetText(std::move(text));
    label.SetFontName(FontName(IsBold(role), language));
    label.SetFontSize(TextSize(role));
    label.SetColor(color);
    label.SetAlignment(engine::Alignment::Center);
    label.SetAutoSize(true);
    // The lower limit follows the role: 57.6 for a title, 43.2 for a button, 28.8 for a price. A
    // caller that sets a smaller font size afterwards has to lower this limit as well.
    label.SetMinFontSize(TextSize(role) * 0.8f);
    // Lets a tap on the words reach the button beneath them.
    label.SetRaycastTarget(false);
    return label;
}

// Leaves the raycast setting alone, since some pictures serve as the click target of their object;
// builders switch it off for icons, coins and knobs.
SpriteImage& Image(const std::string& name, engine::Transform& parent, Rect placement, std::string_view picture) {
    auto& image = Place(name, parent, placement).GetGameObject().AddComponent<SpriteImage>();
    engine::Sprite& sprite = Picture(picture);
    image.SetSprite(&sprite);
    image.SetType(sprite.HasBorder() ? engine::ImageType::Sliced : engine::ImageType::Simple);
    return image;
}

Panel MakePanel(const std::string& name, engine::Transform& parent, Rect placement) {
    RectTransform& root = Place(name, parent, placement);
    // The shadow's blur reaches 36 px past the panel's edge; it lies 12 px lower.
    SpriteImage& shadow = FillImage("Shadow", root, {-36, -48, -36, -24}, art::ui::panel_shadow);
    // The shadow is larger than the panel, so it must not catch taps that land beside the panel.
    shadow.SetRaycastTarget(false);
    SpriteImage& body = FillImage("Body", root, {0, 0, 0, 0}, art::ui::panel);
    return {root, shadow, body};
}

// Stacks shadow, body, title, content and close button in that order. Callers place their pieces
// in the returned content, whose coordinates start at its own lower-left corner and not at the
// card's.
PopupCard MakePopupCard(const std::string& name, engine::Transform& parent, Rect placement, std::string title,
                        std::string_view language, std::function<void()> onClose) {
    RectTransform& root = Place(name, parent, placement);
    // The 36 px blur lowered by 12 reaches 36 + 12 = 48 px below the card and 36 - 12 = 24 px
    // above it. The insets are negative because the shadow extends outward.
    SpriteImage& shadow = FillImage("Shadow", root, {-36, -48, -36, -24}, art::ui::panel_shadow);
    shadow.SetRaycastTarget(false);
    SpriteImage& body = FillImage("Body", root, {0, 0, 0, 0}, art::ui::popup_card);
    const float w = placement.width, h = placement.height;
    // The title sits on the rose band (the top 132 px), clear of the close button.
    TextLabel& label =
        Text("Title", root, {96, h - 126, w - 192, 112}, std::move(title), TextRole::Title, language, palette::kWhite);
    label.SetOutline(4, palette::kPlum);
    // Keeps the title to one line, as a second would not fit on the band; a long title shrinks
    // instead.
    label.SetWrapping(false);
    // The top inset of 160 clears the 132 px band by 28 px. A 900 by 1200 card leaves 804 by 992
    // for its content.
    RectTransform& content = Inset("Content", root, {48, 48, 48, 160});
    // At 108 by 112 the button spans w - 84 to w + 24, so it overhangs the card's corner. The
    // title's rectangle ends at w - 96, 12 px before it.
    PillButtonParts close = MakeCloseButton("Close", root, {w - 30, h - 30}, std::move(onClose));
    return {root, body, label, close.button, content};
}

PillButtonParts MakeButton(const std::string& name, engine::Transform& parent, Rect placement, ButtonStyle style,
                           std::string caption, std::string_view language, std::function<void()> onClick) {
    PillButtonParts parts = MakePill(name, parent, placement, style, std::move(onClick));
    const float faceHeight = placement.height - kLip;
    // Measured within the face, not the whole button. At 400 by 150 the caption gets 320 by 120,
    // with 8 px free below and 12 px above.
    Caption(parts, parts.face, {40, 8, placement.width - 80, faceHeight - 20}, std::move(caption), language);
    return parts;
}

PillButtonParts MakeIconButton(const std::string& name, engine::Transform& parent, Rect placement, ButtonStyle style,
                               std::string_view icon, std::string caption, std::string_view language,
                               std::function<void()> onClick) {
    return WithIconRow(MakePill(name, parent, placement, style, std::move(onClick)), placement, icon, 76,
                       std::move(caption), language);
}

// The amount is set in the "en" font whatever language the screen uses, which is why there is no
// language parameter.
PillButtonParts MakeCoinButton(const std::string& name, engine::Transform& parent, Rect placement, ButtonStyle style,
                               std::string amount, std::function<void()> onClick) {
    return WithIconRow(MakePill(name, parent, placement, style, std::move(onClick)), placement, art::ui::coin, 72,
                       std::move(amount), "en");
}

PillButtonParts MakeCloseButton(const std::string& name, engine::Transform& parent, Vector2 centre,
                                std::function<void()> onClick) {
    const Vector2 size{108, 112};
    // Converts the centre to the lower-left corner that Place expects; Place then puts the pivot
    // back on the centre.
    RectTransform& root = Place(name, parent, {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y});
    GameObject& go = root.GetGameObject();
    auto& button = go.AddComponent<engine::Button>();
    if (onClick) {
        button.OnClick().AddListener(std::move(onClick));
    }
    // One picture: the face on its lip; pressed, the picture with the face on the lip's place.
    SpriteImage& face = FillImage("Face", root, {0, 0, 0, 0}, art::ui::close);
    auto& look = go.AddComponent<PillButton>();
    look.button = &button;
    look.faceImage = &face;
    // Lip and face are one picture here, so there is no lip to press into; the pressed picture
    // shows the movement instead.
    look.lipHeight = 0;
    look.normal = LookOf(art::ui::close, art::ui::close_pressed, {}, palette::kPlum);
    // Disabling the button therefore does not change its picture.
    look.disabled = look.normal;
    // The face member is the button's root here, not the "Face" child as in the pills.
    return {button, look, root};
}

PriceTag MakePriceTag(const std::string& name, engine::Transform& parent, Rect placement, std::string price) {
    SpriteImage& background = Image(name, parent, placement, art::ui::price_tag);
    // The side insets of 12 and 16 add up to the 28 taken off the label's width below.
    RectTransform& row = Inset("Row", background.GetTransform(), {12, 0, 16, 0});
    // Leaves 7 px above and below the coin: a 60 px high tag gets a 46 px coin.
    const float coinSize = placement.height - 14;
    SpriteImage& coin = Image("Coin", row, {0, 7, coinSize, coinSize}, art::ui::coin);
    coin.SetRaycastTarget(false);
    TextLabel& label =
        Text("Price", row, {0, 4, placement.width - 28, placement.height - 8}, std::move(price), TextRole::Price, "en");
    label.SetWrapping(false);
    // The row is laid out again at each late update, so coin and price stay centred when the price
    // text changes.
    MakeIconRow(row, coin, &label, 8);
    return {background, coin, label};
}

// Unlike the price tag, this has no IconRow: the coin keeps its place while the amount is centred
// in the space to its right.
CoinCounter MakeCoinCounter(const std::string& name, engine::Transform& parent, Rect placement, std::string amount) {
    SpriteImage& background = Image(name, parent, placement, art::ui::counter);
    const float h = placement.height;
    // At a height of 80 the coin is 92 px, reaches 6 px past the pill above and below, and spans
    // -26 to 66. The amount starts at 70, 4 px after the coin, and ends 24 px before the pill's
    // right end.
    const float coinSize = h + 12;
    // The coin overlaps the pill's left end, where flying coins land.
    SpriteImage& coin =
        Image("Coin", background.GetTransform(), {-coinSize / 2 + 20, -6, coinSize, coinSize}, art::ui::coin);
    coin.SetRaycastTarget(false);
    TextLabel& label =
        Text("Amount", background.GetTransform(), {coinSize / 2 + 24, 6, placement.width - coinSize / 2 - 48, h - 12},
             std::move(amount), TextRole::Counter, "en");
    label.SetWrapping(false);
    return {background, coin, label};
}

// Builds the icon at the left end and the track at the right end of the placement, then connects
// three components on the root: the sliding toggle, the button that takes the click, and the
// switch that ties them to the icon. The pictures given at creation are only starting values.
ToggleSwitch& MakeToggle(const std::string& name, engine::Transform& parent, Rect placement, std::string_view iconOn,
                         std::string_view iconOff, bool isOn, std::string onCaption, std::string offCaption,
                         std::string_view language, std::function<void(bool)> onChanged) {
    RectTransform& root = Place(name, parent, placement);
    GameObject& go = root.GetGameObject();
    const float h = placement.height;
    SpriteImage& icon = Image("Icon", root, {0, (h - 96) / 2, 96, 96}, iconOn);
    icon.SetRaycastTarget(false);
    const Vector2 track{150, 80};
    SpriteImage& background = Image("Track", root, {placement.width - track.x, (h - track.y) / 2, track.x, track.y},
                                    art::ui::toggle::track_on);
    engine::Transform& t = background.GetTransform();
    // Captions sit on the side the knob leaves free.
    TextLabel& on = Text("On", t, {6, 8, 74, 64}, std::move(onCaption), TextRole::Price, language, palette::kWhite);
    on.SetFontSize(26);
    // Text set the limit for a price to 28.8, above the new size of 26, so it has to come down
    // with it.
    on.SetMinFontSize(17);
    on.SetWrapping(false);
    on.SetOutline(2, palette::Hex(0x3F9581));
    TextLabel& off = Text("Off", t, {70, 8, 74, 64}, std::move(offCaption), TextRole::Price, language, palette::kWhite);
    off.SetFontSize(26);
    off.SetMinFontSize(17);
    off.SetWrapping(false);
    off.SetOutline(2, palette::Hex(0x958A93));
    // Created after the captions, so it lies above them where their rectangles meet.
    SpriteImage& knob = Image("Knob", t, {4, 2, 72, 76}, art::ui::toggle::knob);
    knob.SetRaycastTarget(false);

    auto& toggle = go.AddComponent<Sorvane::UI::Buttons::Toggle>();
    toggle.background = &background;
    toggle.thumb = knob.GetRectTransform();
    toggle.onSprite = &Picture(art::ui::toggle::track_on);
    toggle.offSprite = &Picture(art::ui::toggle::track_off);
    toggle.onText = &on;
    toggle.offText = &off;
    // Positions of the knob's centre. Being 72 wide, it covers 4 to 76 when off and 74 to 146 when
    // on, which leaves 4 px at either end of the 150 px track.
    toggle.offThumbPos = {40, 40};
    toggle.onThumbPos = {110, 40};

    auto& button = go.AddComponent<engine::Button>();
    auto& sw = go.AddComponent<ToggleSwitch>();
    sw.toggle = &toggle;
    sw.icon = &icon;
    sw.iconOn = &Picture(iconOn);
    sw.iconOff = &Picture(iconOff);
    if (onChanged) {
        sw.onChanged.AddListener(std::move(onChanged));
    }
    button.OnClick().AddListener(sw, &ToggleSwitch::Flip);
    // Comes after the sprites, captions and knob positions are assigned, so the starting state is
    // applied to a fully connected switch.
    sw.SetOn(isOn, false);
    return sw;
}

KitTab& MakeTab(const std::string& name, engine::Transform& parent, Rect placement, std::string caption,
                std::string_view language, bool selected) {
    SpriteImage& image = Image(name, parent, placement, art::ui::tab_on);
    GameObject& go = image.GetGameObject();
    TextLabel& label = Text("Caption", image.GetTransform(), {14, 10, placement.width - 28, placement.height - 34},
                            std::move(caption), TextRole::Body, language);
    // Replaces the regular font of the body role with the bold one, while the role's size of 42
    // and its lower limit of 33.6 stay.
    label.SetFontName(FontName(true, language));
    label.SetWrapping(false);
    auto& tab = go.AddComponent<KitTab>();
    tab.image = &image;
    tab.label = &label;
    tab.selectedSprite = &Picture(art::ui::tab_on);
    tab.idleSprite = &Picture(art::ui::tab_off);
    // The cast makes the object's type match the class that the member pointer names.
    go.AddComponent<engine::Button>().OnClick().AddListener(static_cast<Sorvane::UI::Tabs::BaseTabButton&>(tab),
                                                            &Sorvane::UI::Tabs::BaseTabButton::OnClicked);
    // Needs both sprites and the label assigned above. The image was created with the selected
    // picture, so an idle tab depends on this call.
    tab.SetSelected(selected);
    return tab;
}

Badge MakeBadge(const std::string& name, engine::Transform& parent, Vector2 centre, std::string text) {
    // Wider for two or more characters, so a count never touches the ring.
    const float width = text.size() > 1 ? 44.0f + 22.0f * static_cast<float>(text.size()) : 60.0f;
    // Widens evenly to both sides, so the centre stays put: "7" gives 60 px, "12" gives 88 and
    // "125" gives 110. The width has to be worked out before the text is moved into the label
    // below.
    SpriteImage& background = Image(name, parent, {centre.x - width / 2, centre.y - 30, width, 60}, art::ui::badge);
    background.SetRaycastTarget(false);
    TextLabel& label = Text("Text", background.GetTransform(), {6, 4, width - 12, 52}, std::move(text), TextRole::Price,
                            "en", palette::kWhite);
    label.SetFontSize(34);
    // Goes below the 28.8 that the price role allows, giving longer counts more room to shrink.
    label.SetMinFontSize(24);
    label.SetOutline(2, palette::Hex(0xD9604F));
    label.SetWrapping(false);
    return {background, label};
}

} // namespace content::kit
