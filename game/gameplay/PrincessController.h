#pragma once
#include <cstdint>
#include <map>

#include "engine/core/Ref.h"
#include "framework/pattern/MonoSingleton.h"
#include "game/gameplay/EquipType.h"

namespace engine {
class GameObject;
class Sprite;
} // namespace engine

namespace Dev::Scripts::GamePlay {

class EquipSlot;
class Item;

/// The princess figure of a play scene: its wearing positions by category, the outfit score and the two default
/// garments that cover her while nothing is worn over them. Nothing of the outfit is saved.
class PrincessController : public Root::Scripts::Pattern::MonoSingleton<PrincessController> {
public:
    /// Shown while neither a dress nor a skirt is worn.
    engine::Ref<engine::GameObject> underwear;
    /// Shown while neither a dress nor a top is worn.
    engine::Ref<engine::GameObject> cropTop;

    int32_t Score() const { return score; }
    void SetScore(int32_t value) { score = value; }

    /// The body picture of the chosen princess, on the figure's own renderer.
    void SetSprite(engine::Sprite* sprite);
    /// The slot of a category; a category without a slot is an authoring error (throws).
    EquipSlot& GetEquipSlotByType(EquipType type) const;
    /// Whether the figure has an active slot of that category.
    bool HasEquipSlot(EquipType type) const { return equipSlots.count(type) != 0; }
    /// The one way to put an item on: applies the dress exclusions, wears it, refreshes the defaults.
    void EquipItem(Item& item);
    void UpdateDefault();

    void OnStart() override;

private:
    std::map<EquipType, engine::Ref<EquipSlot>> equipSlots;
    int32_t score = 0;
};

} // namespace Dev::Scripts::GamePlay
