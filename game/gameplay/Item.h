#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/gameplay/EquipType.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteImage;
class TextLabel;
} // namespace engine
namespace Sorvane::Variables {
class ShortDoubleVariable;
}

namespace Dev::Scripts::GamePlay {

class ItemChosingController;

/// One entry of a catalogue page: its picture, category and price or ad flag, the tag or icon that tells how to
/// get it, and its stored unlock. A tap buys or unlocks a locked item and hands an unlocked one to its panel.
class Item : public engine::Behaviour {
public:
    EquipType type = EquipType::EquipSlot;
    /// Appends the item's sibling index to the unlock key, so that it unlocks alone.
    bool haveIdSuffix = false;
    engine::Ref<engine::Sprite> itemSprite;
    /// Worn on the figure; the catalogue picture when none.
    engine::Ref<engine::Sprite> equipSprite;
    int32_t price = 0;
    bool haveAds = false;
    engine::Ref<Sorvane::Variables::ShortDoubleVariable> currentMoney;
    engine::Ref<engine::GameObject> priceFrame;
    engine::Ref<engine::TextLabel> priceTxt;
    engine::Ref<engine::GameObject> AdsIcon;

    bool IsSelect() const { return isSelect; }
    bool IsUsing() const { return isUsing; }
    EquipType Type() const { return type; }
    /// The unlock key, built on the first frame.
    const std::string& UnlockId() const { return id; }
    ItemChosingController* Controller() const { return controller.Get(); }

    /// The unlock key of an item of `type` under a page group named `group`.
    static std::string UnlockKey(const std::string& group, EquipType type, int siblingIndex = -1);
    /// Free, or its stored key holds 1.
    bool IsUnlocked() const;

    /// The item's button handler.
    void Choose();
    void UpdateUI();
    /// Called by the slot that puts it on.
    void EquipItem();
    /// Back to the catalogue from the pointer or the figure.
    void UnChoose();
    engine::Sprite* GetEquipSprite() const;
    engine::Sprite* GetItemSprite() const { return itemSprite.Get(); }
    void SetController(ItemChosingController* owner);
    /// Authoring aid: the catalogue picture on the first two images at native size.
    void SetSprite();

    void OnStart() override;

private:
    void UnlockItem();
    void ShowThumbnail(bool shown);
    double Money() const;

    bool isSelect = false;
    bool isUsing = false;
    engine::Ref<engine::SpriteImage> showImage;
    engine::Ref<ItemChosingController> controller;
    std::string id;
};

} // namespace Dev::Scripts::GamePlay
