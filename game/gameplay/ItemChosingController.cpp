/*
 * Carries a floating copy of a chosen item between the catalogue and the figure. The frame update
 * polls the pointer and steers by two flags: haveItem marks a carry in progress, canCheck that
 * input is accepted at all. SelectItem starts a carry; a release can put the item back or send the
 * copy gliding to its slot, and a press with nothing carried takes a worn garment off. canCheck
 * stays off from the drop until the last delayed callback. Init has to run first, since it looks
 * up the hand that the other steps use.
 */
#include "game/gameplay/ItemChosingController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/StaticReset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/PicturePrefetch.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RaycastHit.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "game/gameplay/EquipSlot.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/PrincessController.h"

namespace Dev::Scripts::GamePlay {

ItemChosingController::ItemChosingController() {
    // The static local makes the registration run once, however many panels are built.
    static const bool registered = [] {
        engine::StaticReset::Register([] { isStory = false; });
        return true;
    }();
    (void)registered;
}

void ItemChosingController::OnStart() {
    Init();
}

void ItemChosingController::Init() {
    ShowCopy(false);
    hand = itemSelected->GetComponentInChildren<engine::Animator>(true);
    handParticle = itemSelected->GetComponentInChildren<engine::ParticleSystem>(true);
    for (Item* item : GetComponentsInChildren<Item>(true)) {
        item->SetController(this);
    }
    canCheck = true;
}

// Switches the whole object, hand included; SetEnabled on itemSelected hides only the picture and
// leaves the hand to finish its animation.
void ItemChosingController::ShowCopy(bool shown) {
    itemSelected->GetGameObject().SetActive(shown);
}

void ItemChosingController::OnUpdate() {
    if (!canCheck) {
        return;
    }
    const engine::InputState& input = engine::Engine::Current().Input();
    if (input.PointerDown() && !haveItem) {
        CheckEquipSlot();
    }
    // A drop on the figure clears haveItem, so the follow step below does not pull at the copy
    // while it glides to its slot.
    if (input.PointerUp() && haveItem) {
        ReleaseTest();
    }
    if (input.PointerHeld() && haveItem) {
        FollowPointer();
    }
}

engine::Vector2 ItemChosingController::ScreenToCanvas(engine::Vector2 screen) const {
    engine::Vector2 local;
    engine::RectMath::ScreenPointToLocalPointInRectangle(*canvas->GetRectTransform(), screen, canvas->WorldCamera(),
                                                         local);
    return local;
}

void ItemChosingController::FollowPointer() {
    const engine::Vector2 point = ScreenToCanvas(engine::Engine::Current().Input().PointerPosition());
    engine::Transform& copy = itemSelected->GetTransform();
    const engine::Vector3 from = copy.LocalPosition();
    // Each frame covers a share of the remaining way: at speed 10 and a 0.02 s frame, t is 0.2.
    // The clamp keeps frames longer than 0.1 s from overshooting the pointer.
    const float t = std::clamp(speed * engine::Time::DeltaTime(), 0.0f, 1.0f);
    copy.SetLocalPosition(engine::Vector3::Lerp(from, {point.x, point.y, from.z}, t));
}

void ItemChosingController::ReleaseTest() {
    std::vector<engine::RaycastHit> hits;
    raycaster->Raycast(engine::Engine::Current().Input().PointerPosition(), hits);
    if (hits.empty()) {
        return;
    }
    // A release within 0.2 s of SelectItem may belong to the choosing tap, still over the item's
    // entry, and must not put the item straight back.
    if (engine::Time::GameTime() - timeChoose >= 0.2) {
        CheckUnchoose(hits);
    }
    const engine::GameObject* first = hits.front().GetGameObject();
    // CheckUnchoose may have cleared haveItem, so it is tested again. Only the first hit counts
    // here.
    if (haveItem && first && first->Name() == "CheckPrincess") {
        EquipItem();
    }
}

void ItemChosingController::SelectItem(Item& item) {
    haveItem = true;
    currentItem = &item;
    // Worn once it is dropped on the princess: decoded while it is carried there.
    engine::PrefetchPicture(item.GetEquipSprite());
    timeChoose = static_cast<float>(engine::Time::GameTime());
    ShowCopy(true);
    itemSelected->SetEnabled(true);
    itemSelected->SetSprite(item.GetItemSprite());
    itemSelected->SetNativeSize();
    engine::Transform& copy = itemSelected->GetTransform();
    const engine::Vector3 at = item.GetTransform().Position();
    copy.SetPosition({at.x, at.y, copy.Position().z});

    // The hand starts 1000 units below its place and rises to it in 0.2 s; the hold animation is
    // triggered only then.
    engine::Transform& handTransform = hand->GetTransform();
    engine::Vector3 local = handTransform.LocalPosition();
    handTransform.SetLocalPosition({local.x, local.y - 1000, local.z});
    engine::Ref<engine::Animator> animator = hand;
    engine::Tweens::LocalMoveY(handTransform, local.y, 0.2f).SetOwner(*this).OnComplete([animator] {
        if (animator) {
            animator->SetTrigger("hold");
        }
    });
}

// Needs a non-empty list, which ReleaseTest ensures. haveItem stays true for the 0.5 s of the
// release animation, so a press in that time does not take a garment off the figure.
void ItemChosingController::CheckUnchoose(const std::vector<engine::RaycastHit>& hits) {
    const engine::GameObject* first = hits.front().GetGameObject();
    Item* item = first ? first->GetComponent<Item>() : nullptr;
    if (!item || !item->IsSelect()) {
        return;
    }
    item->UnChoose();
    itemSelected->SetEnabled(false);
    hand->SetTrigger("release");
    engine::Ref<ItemChosingController> self(this);
    engine::Tweens::DelayedCall(
        0.5f,
        [self] {
            if (self) {
                self->haveItem = false;
                self->ShowCopy(false);
            }
        },
        true)
        .SetOwner(*this);
}

engine::Vector3 ItemChosingController::LandingPoint(const EquipSlot& slot, const Item& item) const {
    const engine::Vector3 p = slot.GetTransform().Position();
    const engine::Sprite* sprite = item.GetEquipSprite();
    // Without a usable picture the slot's own position serves; this also keeps zero out of the
    // divisions by w and h.
    if (!sprite || sprite->PixelWidth() <= 0 || sprite->PixelHeight() <= 0) {
        return p;
    }
    // The picture's centre relative to its pivot, in world units at the figure's scale.
    const float w = sprite->PixelWidth(), h = sprite->PixelHeight(), ppu = sprite->PixelsPerUnit();
    const engine::Vector2 pivot = sprite->Pivot();
    const engine::Vector3 scale = slot.GetTransform().LossyScale();
    // With w 200, pivot.x 50, ppu 100 and scale 1, the x term is (0.25 - 0.5) * 2 = -0.5, so the
    // point lies half a unit right of the slot.
    return {p.x - (pivot.x / w - 0.5f) * (w / ppu) * scale.x, p.y - (pivot.y / h - 0.5f) * (h / ppu) * scale.y, p.z};
}

// Needs the currentItem set by SelectItem. The item is put on only when the copy arrives 0.5 s
// later; both flags go off first so that neither following nor a new press disturbs the glide.
void ItemChosingController::EquipItem() {
    haveItem = false;
    canCheck = false;
    Item& item = *currentItem;
    EquipSlot& slot = PrincessController::Instance()->GetEquipSlotByType(item.Type());
    const engine::Vector3 target = LandingPoint(slot, item);
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(target);
    const engine::Vector2 local = ScreenToCanvas({screen.x, screen.y});

    auto* copy = dynamic_cast<engine::RectTransform*>(&itemSelected->GetTransform());
    engine::Ref<ItemChosingController> self(this);
    engine::Ref<Item> carried(&item);
    engine::Ref<EquipSlot> target_slot(&slot);
    engine::Tweens::AnchorPos(*copy, local, 0.5f).SetOwner(*this).OnComplete([self, carried, target_slot] {
        if (!self || !carried || !target_slot) {
            return;
        }
        PrincessController::Instance()->EquipItem(*carried);
        if (self->handParticle) {
            self->handParticle->Play();
        }
        self->AfterEquipItem(*target_slot);
    });
}

// Counted from landing: the picture goes at once, the hand at 0.5 s, and at 1 s the copy is
// switched off and input returns. The hand object is switched on again just before that, or it
// would be missing from the next carry.
void ItemChosingController::AfterEquipItem(EquipSlot&) {
    itemSelected->SetEnabled(false);
    hand->SetTrigger("release");
    engine::Ref<ItemChosingController> self(this);
    engine::Tweens::DelayedCall(
        0.5f,
        [self] {
            if (self && self->hand) {
                self->hand->GetGameObject().SetActive(false);
            }
        },
        true)
        .SetOwner(*this);
    engine::Tweens::DelayedCall(
        1.0f,
        [self] {
            if (!self) {
                return;
            }
            if (self->hand) {
                self->hand->GetGameObject().SetActive(true);
            }
            self->ShowCopy(false);
            self->canCheck = true;
        },
        true)
        .SetOwner(*this);
}

void ItemChosingController::CheckEquipSlot() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        return;
    }
    const engine::Vector2 pointer = engine::Engine::Current().Input().PointerPosition();
    const engine::Vector3 world = camera->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    const int32_t mask = engine::Layers::Current().GetMask("Princess");
    // A zero direction tests just the point under the pointer. Empty slots are passed over and the
    // first filled one ends the search, so one press empties one slot even where several overlap.
    for (const engine::RaycastHit2D& hit :
         engine::Physics2D::Current().RaycastAll({world.x, world.y}, {0, 0}, 10, mask)) {
        engine::Collider2D* collider = hit.GetCollider();
        EquipSlot* slot = collider ? collider->GetComponent<EquipSlot>() : nullptr;
        if (slot && slot->HaveItem()) {
            EmptyEquipSlot(*slot);
            return;
        }
    }
}

void ItemChosingController::EmptyEquipSlot(EquipSlot& slot) {
    slot.RemoveItem();
    PrincessController::Instance()->UpdateDefault();
}

} // namespace Dev::Scripts::GamePlay
