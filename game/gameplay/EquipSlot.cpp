/*
 * Shows the default or the worn picture on one renderer and carries each change on to the item,
 * the score and the hit shapes. Equipping goes through RemoveItem first, so swapping items in a
 * scoring slot takes one point and gives one back. The hit shapes follow later, in two routines
 * that read whichever sprite is shown when they resume.
 */
#include "game/gameplay/EquipSlot.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/PrincessController.h"

namespace Dev::Scripts::GamePlay {

namespace {
void AddScore(int delta) {
    // Without a PrincessController the change in score is dropped.
    if (PrincessController* princess = PrincessController::Instance()) {
        princess->SetScore(princess->Score() + delta);
    }
}
} // namespace

void EquipSlot::OnStart() {
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (spriteRenderer) {
        spriteRenderer->SetSprite(defaultSprite.Get());
    }
    if (bubble) {
        bubble->SetActive(false);
    }
    polyCollider = GetComponent<engine::PolygonCollider2D>();
    boxCollider = GetComponent<engine::BoxCollider2D>();
    UpdateCollider();
}

void EquipSlot::EquipItem(Item& item) {
    RemoveItem();
    spriteRenderer->SetSprite(item.GetEquipSprite());
    currentItem = &item;
    item.EquipItem();
    if (haveScore) {
        AddScore(1);
    }
    UpdateCollider();
}

void EquipSlot::RemoveItem() {
    // An empty slot returns here, so taking off nothing costs no point.
    if (!currentItem) {
        return;
    }
    // The item must be told before the reference is cleared; UnChoose resets its flags and brings
    // its thumbnail back.
    currentItem->UnChoose();
    currentItem.Reset();
    spriteRenderer->SetSprite(defaultSprite.Get());
    if (haveScore) {
        AddScore(-1);
    }
}

void EquipSlot::ShowBubble() {
    if (!canShowBubble) {
        return;
    }
    bubble->SetActive(true);
    engine::Sprite* sprite = spriteRenderer->GetSprite();
    bubbleImage->SetSprite(sprite);
    bubbleImage->SetNativeSize();
    if (!sprite) {
        return;
    }
    const engine::Rect rect = sprite->GetRect();
    const float larger = std::max(rect.width, rect.height);
    if (larger > 0) {
        // Scales the larger side to 65 and keeps the proportions: a 130 by 100 picture gets 65 /
        // 130 = 0.5.
        const float k = 65.0f / larger;
        bubbleImage->GetTransform().SetLocalScale({k, k, k});
    }
}

void EquipSlot::UpdateCollider() {
    StartRoutine(RefreshPolygon());
    StartRoutine(RefreshBox());
}

void EquipSlot::BoxFor(const engine::Sprite& sprite, engine::Vector2& size, engine::Vector2& offset) {
    size = sprite.BoundsExtents() * 2.0f;
    const engine::Vector2 pivot = sprite.Pivot();
    const engine::Rect rect = sprite.GetRect();
    // The pivot is in the same units as the rect, whose sides must not be zero. With a width of
    // 100, a pivot at 25 and a size of 2, the x offset is 2 * (0.5 - 0.25) = 0.5; a centred pivot
    // gives 0.
    offset = {size.x * (0.5f - pivot.x / rect.width), size.y * (0.5f - pivot.y / rect.height)};
}

engine::Routine EquipSlot::RefreshPolygon() {
    if (!polyCollider || !spriteRenderer || !spriteRenderer->GetSprite()) {
        co_return;
    }
    co_await engine::NextFrame();
    // Everything is checked again after the wait, since the sprite or a component may have gone in
    // the meantime.
    engine::Sprite* sprite = spriteRenderer ? spriteRenderer->GetSprite() : nullptr;
    if (!polyCollider || !sprite) {
        co_return;
    }
    const int count = sprite->GetPhysicsShapeCount();
    // Set first, so that each index below has a path to fill.
    polyCollider->SetPathCount(count);
    for (int i = 0; i < count; ++i) {
        std::vector<engine::Vector2> points;
        sprite->GetPhysicsShape(i, points);
        polyCollider->SetPath(i, std::move(points));
    }
}

engine::Routine EquipSlot::RefreshBox() {
    if (!boxCollider || !spriteRenderer || !spriteRenderer->GetSprite()) {
        co_return;
    }
    co_await engine::EndOfFrame();
    engine::Sprite* sprite = spriteRenderer ? spriteRenderer->GetSprite() : nullptr;
    if (!boxCollider || !sprite) {
        co_return;
    }
    engine::Vector2 size, offset;
    BoxFor(*sprite, size, offset);
    boxCollider->SetSize(size);
    boxCollider->SetOffset(offset);
}

} // namespace Dev::Scripts::GamePlay
