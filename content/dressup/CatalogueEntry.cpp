/*
 * Builds one catalogue entry as a small tree of UI objects and returns the Item component that
 * runs it. The root carries the frame image, the Button and the Item, while the thumbnail, price
 * tag and ad icon are children that let the pointer through, so presses land on the root. The Item
 * is added last because it takes pointers to the finished children, and the button's click then
 * goes straight to its Choose method.
 */
#include "content/dressup/CatalogueEntry.h"

#include <algorithm>

#include "content/scenes/UiBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "game/gameplay/Item.h"

namespace content::dressup {

using engine::GameObject;
using engine::RectTransform;

namespace {
RectTransform& Centered(const std::string& name, engine::Transform& parent, engine::Vector2 at, engine::Vector2 size) {
    RectTransform& rt =
        dynamic_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, &parent).GetTransform());
    rt.SetAnchorMin({0.5f, 0.5f});
    rt.SetAnchorMax({0.5f, 0.5f});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(at);
    return rt;
}
} // namespace

Dev::Scripts::GamePlay::Item& BuildEntry(engine::Transform& page, const std::string& name, engine::Rect placement,
                                         const EntrySpec& spec, const EntryArt& art,
                                         Sorvane::Variables::ShortDoubleVariable* money) {
    RectTransform& rt = Centered(name, page, placement.center() - engine::Vector2{0, 0}, placement.size());
    // The helper anchors to the parent's middle, but `placement` counts from the page's lower-left
    // corner, so the anchors move there and the position is set again. The pivot stays central,
    // hence the centre: a square at (26, 276) with side 180 sits at (116, 366).
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetAnchoredPosition(placement.center());
    GameObject& go = rt.GetGameObject();
    auto& frame = go.AddComponent<engine::SpriteImage>();
    frame.SetSprite(art.frame);
    auto& button = go.AddComponent<engine::Button>();

    // The thumbnail keeps the icon's proportions inside the frame.
    const float side = std::min(placement.width, placement.height) * 0.84f;
    engine::Vector2 size{side, side};
    // A missing or zero-sized icon keeps the square size, which also avoids dividing by zero.
    if (spec.icon && spec.icon->PixelWidth() > 0 && spec.icon->PixelHeight() > 0) {
        const float aspect = spec.icon->PixelWidth() / spec.icon->PixelHeight();
        // The longer edge fills the side: in a 180 square the side is 151.2, so an icon of 200 x
        // 100 becomes 151.2 x 75.6.
        size = aspect > 1 ? engine::Vector2{side, side / aspect} : engine::Vector2{side * aspect, side};
    }
    auto& thumb = Centered("Icon", rt, {0, 0}, size).GetGameObject().AddComponent<engine::SpriteImage>();
    thumb.SetSprite(spec.icon);
    thumb.SetRaycastTarget(false);

    // Tag and icon hang at the entry's lower edge; their scale is set by the item so they keep one size.
    RectTransform& tag = Centered("PriceTag", rt, {0, -placement.height * 0.42f}, {150, 56});
    auto& tagImage = tag.GetGameObject().AddComponent<engine::SpriteImage>();
    tagImage.SetSprite(art.priceTag);
    tagImage.SetRaycastTarget(false);
    engine::TextLabel& price =
        ui::Label("PriceText", tag, {44, 2, 100, 52}, std::to_string(spec.price), 36, {0.29f, 0.18f, 0.31f, 1});
    price.SetRaycastTarget(false);
    RectTransform& ads = Centered("AdsIcon", rt, {placement.width * 0.34f, placement.height * 0.34f}, {72, 72});
    auto& adsImage = ads.GetGameObject().AddComponent<engine::SpriteImage>();
    adsImage.SetSprite(art.adsIcon);
    adsImage.SetRaycastTarget(false);

    auto& item = go.AddComponent<Dev::Scripts::GamePlay::Item>();
    item.type = spec.type;
    item.haveIdSuffix = spec.ownKey;
    item.itemSprite = spec.icon;
    item.equipSprite = spec.worn;
    item.price = spec.price;
    item.haveAds = spec.ads;
    item.currentMoney = money;
    item.priceFrame = &tag.GetGameObject();
    item.priceTxt = &price;
    item.AdsIcon = &ads.GetGameObject();
    button.OnClick().AddListener(item, &Dev::Scripts::GamePlay::Item::Choose);
    return item;
}

} // namespace content::dressup
