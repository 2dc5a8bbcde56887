/*
 * Adds brush and lip handling to the shared item carry, branching on the item's type. Blush runs a
 * routine that hangs the brush on the floating copy and dips it into the pot, lips ride on the
 * copy's second image, and other types use the shared carry. After a drop, blush and lips are
 * dabbed on first and then handed to the base class for the release. The two buttons leave for the
 * previous or the next step.
 */
#include "game/gameplay/MakeUpController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RaycastHit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "game/battle/BattleModeController.h"
#include "game/gameplay/DressUpSounds.h"
#include "game/gameplay/EquipSlot.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Item.h"
#include "services/ads/AdMgr.h"
#include "services/ads/GameData.h"

namespace Dev::Scripts::GamePlay {

namespace {
// Null with fewer than two images. The callers dereference the result, so the brush and the copy
// each need a second image.
engine::SpriteImage* SecondImage(const engine::Component& owner) {
    const std::vector<engine::SpriteImage*> images = owner.GetComponentsInChildren<engine::SpriteImage>(true);
    return images.size() > 1 ? images[1] : nullptr;
}
// A reference cast: a transform that is no RectTransform throws std::bad_cast here.
engine::RectTransform& RectOf(const engine::Component& c) {
    return dynamic_cast<engine::RectTransform&>(c.GetTransform());
}
} // namespace

void MakeUpController::Init() {
    ItemChosingController::Init();
    // Must run while the brush rests in its holder, since its present parent is recorded as the
    // place to return to.
    chalkBrushParent = chalkBrush->Parent();
    chalkBrushHead = SecondImage(*chalkBrush);
    chalkBrushHead->SetEnabled(false);
    // Cleared first so that a repeated Init does not make one tap leave twice.
    preButton->OnClick().RemoveAllListeners();
    preButton->OnClick().AddListener(*this, &MakeUpController::Pre);
    nextButton->OnClick().RemoveAllListeners();
    nextButton->OnClick().AddListener(*this, &MakeUpController::Next);
}

engine::SpriteImage* MakeUpController::LipImage() const {
    return SecondImage(*itemSelected);
}

// Moves the hand's parent, because the base SelectItem animates the hand's own local position.
void MakeUpController::SetHandAnchor(engine::Vector2 anchor) {
    if (auto* parent = dynamic_cast<engine::RectTransform*>(hand->GetTransform().Parent())) {
        parent->SetAnchoredPosition(anchor);
    }
}

void MakeUpController::SetCopySize(engine::Vector2 size) {
    RectOf(*itemSelected).SetSizeDelta(size);
}

void MakeUpController::SelectItem(Item& item) {
    switch (item.Type()) {
    case EquipType::Blush:
        // The base method is not called, as the brush is carried instead of the item's picture;
        // its bookkeeping is repeated here.
        haveItem = true;
        currentItem = &item;
        timeChoose = static_cast<float>(engine::Time::GameTime());
        StartRoutine(TakeBlush(&item));
        SetCopySize({0, 0});
        SetHandAnchor({140, -240});
        break;
    case EquipType::Lip: {
        ItemChosingController::SelectItem(item);
        itemSelected->SetEnabled(false);
        engine::SpriteImage* lip = LipImage();
        lip->GetGameObject().SetActive(true);
        lip->SetSprite(item.GetItemSprite());
        lip->SetNativeSize();
        // Has to follow the base call, whose SetNativeSize would overwrite it.
        SetCopySize({0, 0});
        SetHandAnchor({20, -196});
        break;
    }
    default:
        ItemChosingController::SelectItem(item);
        // Undoes the offset that a blush or lip item may have left.
        SetHandAnchor({0, 0});
        break;
    }
}

// Input stays locked for 0.5 s of travel and six strokes of 0.1 s, 1.1 s in all, so FollowPointer
// cannot pull against these tweens. The item is read only before the first wait.
engine::Routine MakeUpController::TakeBlush(engine::Ref<Item> item) {
    canCheck = false;
    ShowCopy(true);
    engine::Transform& copy = itemSelected->GetTransform();
    const engine::Vector3 brushAt = chalkBrush->Position();
    // The copy goes to the brush before taking it as a child, so the brush sets out from where it
    // rests.
    copy.SetPosition({brushAt.x, brushAt.y, copy.Position().z});
    itemSelected->SetEnabled(false);
    SetCopySize({0, 0});
    hand->SetTrigger("hold");
    chalkBrush->SetParent(&copy, true);

    const engine::Vector3 pot = item->GetTransform().Position();
    engine::Tweens::Move(copy, {pot.x, pot.y, copy.Position().z}, 0.5f).SetOwner(*this);
    engine::Tweens::LocalRotate(*chalkBrush, {0, 0, 120}, 0.5f).SetOwner(*this);
    chalkBrushHead->SetEnabled(true);
    chalkBrushHead->SetSprite(item->GetItemSprite());
    chalkBrushHead->SetColor({0, 0, 0, 0});
    co_await engine::WaitSeconds(0.5f);

    shakeTween.Kill();
    engine::RectTransform& copyRect = RectOf(*itemSelected);
    const engine::Vector2 at = copyRect.AnchoredPosition();
    // Loops until killed; left running, it would fight FollowPointer once canCheck is set.
    shakeTween = engine::Tweens::AnchorPos(copyRect, {at.x - 30, at.y + 5}, 0.1f)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetEase(engine::Ease::InOutSine)
                     .SetOwner(*this);
    engine::Tweens::Tint(*chalkBrushHead, engine::Color::white(), 0.6f).SetOwner(*this);
    for (int i = 0; i < 6; ++i) {
        PlayBrush();
        co_await engine::WaitSeconds(0.1f);
    }
    shakeTween.Kill();
    canCheck = true;
}

void MakeUpController::AfterEquipItem(EquipSlot& slot) {
    const EquipType type = slot.Type();
    if (type != EquipType::Blush && type != EquipType::Lip) {
        ItemChosingController::AfterEquipItem(slot);
        return;
    }
    const bool blush = type == EquipType::Blush;
    const float c = blush ? 50.0f : 12.0f;
    const float d = blush ? 0.2f : 0.1f;
    engine::RectTransform& copyRect = RectOf(*itemSelected);
    const engine::Vector2 p0 = copyRect.AnchoredPosition();
    auto swing = [&](float x, float duration) {
        engine::Tween move = engine::Tweens::AnchorPos(copyRect, {x, p0.y}, duration).SetEase(engine::Ease::InOutSine);
        if (blush) {
            move.OnStart([] { PlayBrush(); });
        }
        return move;
    };
    engine::Sequence dab = engine::Tweens::NewSequence();
    dab.AppendInterval(0.1f);
    // The first swing covers half the distance in half the time. With the pause, blush takes 0.1 +
    // 0.1 + 6 * 0.2 = 1.4 s and lips 0.1 + 0.05 + 6 * 0.1 = 0.75 s.
    dab.Append(swing(p0.x - c, d / 2));
    for (int i = 0; i < 3; ++i) {
        dab.Append(swing(p0.x + c, d));
        dab.Append(swing(p0.x - c, d));
    }
    engine::SpriteRenderer* renderer = slot.Renderer();
    renderer->SetColor({0, 0, 0, 0});
    // The fade ends one stroke before the dabbing does: after 1.2 s for blush and 0.65 s for lips.
    engine::Tweens::Tint(*renderer, engine::Color::white(), 0.1f + 5.5f * d).SetOwner(*this);

    engine::Ref<MakeUpController> self(this);
    engine::Ref<EquipSlot> worn(&slot);
    dab.SetUpdate(engine::UpdateMode::Fixed).SetOwner(*this).OnComplete([self, worn, blush] {
        if (!self) {
            return;
        }
        if (blush) {
            self->ResetChalkBrush();
        } else {
            self->itemSelected->SetEnabled(true);
            self->LipImage()->GetGameObject().SetActive(false);
        }
        if (worn) {
            // The qualified name calls the base version; a virtual call would start the dabbing
            // over again.
            self->ItemChosingController::AfterEquipItem(*worn);
        }
    });
}

// Takes the brush off the copy first, as the copy is switched off with everything on it. After a
// put-back this is what unlocks input, once 1 s of glide and a 0.5 s pause have passed.
void MakeUpController::ResetChalkBrush() {
    chalkBrush->SetParent(chalkBrushParent.Get(), true);
    engine::Tweens::LocalRotate(*chalkBrush, {0, 0, 0}, 1.0f).SetOwner(*this);
    engine::Ref<MakeUpController> self(this);
    engine::Tweens::AnchorPos3D(RectOf(*chalkBrush), {0, 0, 0}, 1.0f).SetOwner(*this).OnComplete([self] {
        if (!self) {
            return;
        }
        engine::Tweens::DelayedCall(
            0.5f,
            [self] {
                if (self) {
                    self->canCheck = true;
                }
            },
            true)
            .SetOwner(*self);
    });
    chalkBrushHead->SetEnabled(false);
    itemSelected->SetEnabled(true);
}

// Unlike the base version, this searches every hit for CheckItem and puts back whatever is
// carried. haveItem is cleared at once, so ReleaseTest does not go on to equip the item.
void MakeUpController::CheckUnchoose(const std::vector<engine::RaycastHit>& hits) {
    for (const engine::RaycastHit& hit : hits) {
        const engine::GameObject* go = hit.GetGameObject();
        if (!go || go->Name() != "CheckItem") {
            continue;
        }
        canCheck = false;
        ShowCopy(false);
        currentItem->UnChoose();
        haveItem = false;
        switch (currentItem->Type()) {
        case EquipType::Blush:
            ResetChalkBrush();
            break;
        case EquipType::Lip:
            itemSelected->SetEnabled(true);
            // Left active, the lip picture would show along with the next ordinary item, because
            // the default branch of SelectItem does not touch it.
            LipImage()->GetGameObject().SetActive(false);
            canCheck = true;
            break;
        default:
            canCheck = true;
            break;
        }
        return;
    }
}

void MakeUpController::Leave(bool forward) {
    if (Dev::Scripts::Full_Ads::GameData::PlayCount() > 0) {
        // The callback is empty, so the change of panel below does not depend on it.
        AdMgr::Instance()->OnInterstitialView([] {});
    }
    if (isStory) {
        forward ? GameManager::Instance()->StartStory() : GameManager::Instance()->OpenClothesChosing();
    } else {
        forward ? Battle::BattleModeController::Instance()->StartScore()
                : Battle::BattleModeController::Instance()->OpenClothesChosing();
    }
    GetGameObject().SetActive(false);
}

void MakeUpController::Pre() {
    Leave(false);
}

void MakeUpController::Next() {
    Leave(true);
}

} // namespace Dev::Scripts::GamePlay
