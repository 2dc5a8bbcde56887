#pragma once
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/gameplay/EquipType.h"

namespace engine {
class BoxCollider2D;
class GameObject;
class PolygonCollider2D;
class Sprite;
class SpriteImage;
class SpriteRenderer;
} // namespace engine

namespace Dev::Scripts::GamePlay {

class Item;

/// One wearing position of the figure: a sprite that shows the default picture or the worn item's picture,
/// hit shapes kept in step with that picture, and a bubble with a small copy of it.
class EquipSlot : public engine::Behaviour {
public:
    EquipType type = EquipType::EquipSlot;
    /// Shown while nothing is worn; may be none.
    engine::Ref<engine::Sprite> defaultSprite;
    bool haveScore = true;
    bool canShowBubble = true;
    engine::Ref<engine::GameObject> bubble;
    engine::Ref<engine::SpriteImage> bubbleImage;

    bool CanShowBubble() const { return canShowBubble; }
    EquipType Type() const { return type; }
    bool HaveItem() const { return static_cast<bool>(currentItem); }
    engine::SpriteRenderer* Renderer() const { return spriteRenderer.Get(); }
    /// The worn item, or none.
    Item* CurrentItem() const { return currentItem.Get(); }

    /// Takes off what is worn, then wears `item` and counts it when the slot scores.
    void EquipItem(Item& item);
    /// Sends the worn item back to its catalogue; the hit shapes keep the last worn picture's outline.
    void RemoveItem();
    void ShowBubble();
    /// Refreshes the polygon shape one frame later and the box at the end of this frame.
    void UpdateCollider();

    /// The box that covers `sprite` whatever its pivot: its size and its offset from the pivot, in local units.
    static void BoxFor(const engine::Sprite& sprite, engine::Vector2& size, engine::Vector2& offset);

    void OnStart() override;

private:
    engine::Routine RefreshPolygon();
    engine::Routine RefreshBox();

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<Item> currentItem;
    engine::Ref<engine::PolygonCollider2D> polyCollider;
    engine::Ref<engine::BoxCollider2D> boxCollider;
};

} // namespace Dev::Scripts::GamePlay
