/*
 * Runs one catalogue entry through locked, unlocked, selected and worn. Choose hands an unlocked
 * item to the controller, or tries to unlock it with coins or else a reward ad. The slot answers
 * through EquipItem and UnChoose, which keep isSelect, isUsing and the thumbnail in step. The
 * unlock is stored under id, which OnStart builds, so the lock state can't be read correctly
 * before then.
 */
#include "game/gameplay/Item.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"
#include "framework/data_storage/GameData.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "game/gameplay/DressUpSounds.h"
#include "game/gameplay/ItemChosingController.h"
#include "services/ads/AdMgr.h"
#include "services/analytics/FirebaseManager.h"

namespace Dev::Scripts::GamePlay {

std::string Item::UnlockKey(const std::string& group, EquipType type, int siblingIndex) {
    // Group "Page1", Dress and index 3 give "item_status_Page1_Dress3"; an index of -1 leaves the
    // number off.
    std::string key = "item_status_" + group + "_" + std::string(ToString(type));
    if (siblingIndex >= 0) {
        key += std::to_string(siblingIndex);
    }
    return key;
}

void Item::OnStart() {
    engine::Transform* parent = GetTransform().Parent();
    engine::Transform* group = parent ? parent->Parent() : nullptr;
    // The key depends on the grandparent's name and, with the suffix, on the sibling position.
    // Renaming or reordering these objects makes stored unlocks unreachable.
    id = UnlockKey(group ? group->GetGameObject().Name() : std::string(), type,
                   haveIdSuffix ? GetTransform().GetSiblingIndex() : -1);
    engine::Log::Info(id);

    const std::vector<engine::SpriteImage*> images = GetComponentsInChildren<engine::SpriteImage>(true);
    if (images.size() > 1) {
        showImage = images[1];
    }
    priceTxt->SetText(std::to_string(price));
    const float s = GetTransform().LocalScale().x;
    // Dividing by the item's scale, which must not be zero, cancels it: at 0.5, k is 1.5, and 1.5
    // * 0.5 is 0.75, the same product as at any other scale.
    const float k = 2.5f / s * 0.3f;
    const float j = 1.7f / s * 0.3f;
    priceFrame->GetTransform().SetLocalScale({k, k, k});
    AdsIcon->GetTransform().SetLocalScale({j, j, j});
    UpdateUI();
}

bool Item::IsUnlocked() const {
    if (price == 0 && !haveAds) {
        return true;
    }
    // A missing entry reads as 0, which means locked.
    return engine::Engine::Current().Prefs().GetInt(id, 0) == 1;
}

double Item::Money() const {
    return currentMoney->Value().Value();
}

void Item::UpdateUI() {
    if (IsUnlocked()) {
        priceFrame->SetActive(false);
        AdsIcon->SetActive(false);
    } else if (haveAds) {
        priceFrame->SetActive(false);
        AdsIcon->SetActive(true);
    } else {
        const double money = Money();
        // Equal counts as affordable: for a price of 100, 100 coins show the price and 99 show the
        // ad icon. Choose applies the same test.
        priceFrame->SetActive(price <= money);
        AdsIcon->SetActive(price > money);
    }
}

void Item::Choose() {
    if (IsUnlocked()) {
        // Refuses an item already selected or worn, and any item while the controller holds
        // another or can't check.
        if (isSelect || isUsing || !controller || controller->HaveItem() || !controller->CanCheck()) {
            return;
        }
        isSelect = true;
        controller->SelectItem(*this);
        ShowThumbnail(false);
        UpdateUI();
        return;
    }
    const double money = Money();
    // Buying unlocks the item without selecting it; that takes another Choose.
    if (!haveAds && price <= money) {
        // The unlock is stored before the price is taken, so that no kill between the two loses the coins.
        UnlockItem();
        currentMoney->SetValue(Sorvane::DataType::ShortDouble(money - price));
        Dev::Scripts::AdsLib::FirebaseManager::FireBaseLogEvent("Unlockdiamon_Story_Page");
        return;
    }
    // The ad may end after this item is destroyed, so the reward callback goes through a checked
    // reference. The other callback does nothing, which leaves the item locked.
    engine::Ref<Item> self(this);
    AdMgr::Instance()->OnRewardView(
        [self] {
            if (self) {
                self->UnlockItem();
                Dev::Scripts::AdsLib::FirebaseManager::FireBaseLogEvent("Unlockads_Story_Page");
            }
        },
        [] {});
}

void Item::UnlockItem() {
    engine::PreferenceStore& prefs = engine::Engine::Current().Prefs();
    // Must come before UpdateUI, which reads the lock state back from the store.
    prefs.SetInt(id, 1);
    prefs.Flush();
    Sorvane::DataStorage::GameData::Save();
    UpdateUI();
    PlayBlink();
}

void Item::EquipItem() {
    isSelect = false;
    isUsing = true;
    PlayBlink();
}

void Item::UnChoose() {
    // An item that is neither selected nor worn has its thumbnail in place already.
    if (!isSelect && !isUsing) {
        return;
    }
    isSelect = false;
    isUsing = false;
    ShowThumbnail(true);
}

void Item::ShowThumbnail(bool shown) {
    if (showImage) {
        showImage->GetGameObject().SetActive(shown);
    }
}

engine::Sprite* Item::GetEquipSprite() const {
    // Items without a separate worn picture use the catalogue picture on the figure.
    return equipSprite ? equipSprite.Get() : itemSprite.Get();
}

void Item::SetController(ItemChosingController* owner) {
    controller = owner;
}

void Item::SetSprite() {
    const std::vector<engine::SpriteImage*> images = GetComponentsInChildren<engine::SpriteImage>(true);
    // Writes at most the first two images found; the second is the one OnStart keeps as the
    // thumbnail.
    for (size_t i = 0; i < images.size() && i < 2; ++i) {
        images[i]->SetSprite(itemSprite.Get());
        images[i]->SetNativeSize();
    }
}

} // namespace Dev::Scripts::GamePlay
