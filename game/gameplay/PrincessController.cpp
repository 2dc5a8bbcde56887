/*
 * Indexes the figure's slots by category at start, then dresses the figure through that map.
 * EquipItem empties the slots that conflict with the new item, fills the item's own slot and ends
 * in UpdateDefault, which sets the two default garments from what the slots hold. Equipping before
 * OnStart throws, because the map is still empty.
 */
#include "game/gameplay/PrincessController.h"

#include <string>

#include "engine/base/Exception.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/EquipSlot.h"
#include "game/gameplay/Item.h"

namespace Dev::Scripts::GamePlay {

void PrincessController::OnStart() {
    for (EquipSlot* slot : GetComponentsInChildren<EquipSlot>()) {
        // emplace keeps the existing entry on a duplicate type and returns false, which becomes
        // the exception.
        if (!equipSlots.emplace(slot->Type(), slot).second) {
            throw engine::InvalidOperationException("A second active slot for " + std::string(ToString(slot->Type())));
        }
    }
    underwear->SetActive(true);
    cropTop->SetActive(true);
}

void PrincessController::SetSprite(engine::Sprite* sprite) {
    GetComponent<engine::SpriteRenderer>()->SetSprite(sprite);
}

EquipSlot& PrincessController::GetEquipSlotByType(EquipType type) const {
    auto found = equipSlots.find(type);
    if (found == equipSlots.end() || !found->second) {
        throw engine::KeyNotFoundException("No slot for " + std::string(ToString(type)));
    }
    return *found->second;
}

void PrincessController::EquipItem(Item& item) {
    const EquipType type = item.Type();
    // With a body and a skirt worn, a dress clears both; a body put on later clears the dress, so
    // underwear shows again until a skirt follows.
    if (type == EquipType::Body || type == EquipType::Skirt) {
        GetEquipSlotByType(EquipType::Dress).RemoveItem();
    } else if (type == EquipType::Dress) {
        GetEquipSlotByType(EquipType::Body).RemoveItem();
        GetEquipSlotByType(EquipType::Skirt).RemoveItem();
    }
    GetEquipSlotByType(type).EquipItem(item);
    UpdateDefault();
}

void PrincessController::UpdateDefault() {
    const bool dress = GetEquipSlotByType(EquipType::Dress).HaveItem();
    cropTop->SetActive(!dress && !GetEquipSlotByType(EquipType::Body).HaveItem());
    underwear->SetActive(!dress && !GetEquipSlotByType(EquipType::Skirt).HaveItem());
}

} // namespace Dev::Scripts::GamePlay
