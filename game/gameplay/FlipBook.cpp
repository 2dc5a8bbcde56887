/*
 * Turns a page of the book by playing a scripted drag. A press arms the detector, a drag with a
 * clear direction starts Turn, and Turn leads a point from one corner marker towards the other
 * before it lets the page go. While isPageFlipping is set, a further Turn ends at once.
 */
#include "game/gameplay/FlipBook.h"

#include <algorithm>
#include <string>

#include "engine/anim/PageBook.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEventData.h"
#include "game/gameplay/ClothesChosingController.h"
#include "game/gameplay/DressUpSounds.h"
#include "services/ads/AdMgr.h"
#include "services/ads/GameData.h"

namespace Dev::Scripts::GamePlay {

void FlipBook::OnEnable() {
    book = GetComponentInChildren<engine::PageBook>();
    // Markers that are already assigned are kept; the empty ones are looked up by name.
    if (!leftCorner) {
        leftCorner = GetTransform().Find("LeftCorner");
    }
    if (!rightCorner) {
        rightCorner = GetTransform().Find("RightCorner");
    }
}

void FlipBook::CreateBook(engine::PageBook& newBook) {
    book = &newBook;
    newBook.GetGameObject().SetActive(true);
    newBook.GetTransform().SetAsFirstSibling();
    leftCorner = newBook.GetTransform().Find("LeftCorner");
    rightCorner = newBook.GetTransform().Find("RightCorner");
}

void FlipBook::OnPointDownX(const engine::PointerEventData& data) {
    swipe.Press(data.Position());
}

void FlipBook::OnDragX(const engine::PointerEventData& data) {
    if (controller && controller->HaveItem()) {
        return; // a carried item keeps the swipe armed for when it is put down
    }
    if (const auto direction = swipe.Drag(data.Position()); direction != Dev::Scripts::UI::SwipeDetector::None) {
        StartRoutine(Turn(direction == Dev::Scripts::UI::SwipeDetector::Left)); // a left swipe turns forward
    }
}

engine::Routine FlipBook::Turn(bool forward) {
    if (isPageFlipping) {
        co_return;
    }
    isPageFlipping = true;
    engine::PageBook& pages = *book;
    engine::Log::Info(forward ? std::to_string(pages.LastFlippablePaper())
                              : "CurrentPaper " + std::to_string(pages.CurrentPaper()));
    // Asks for an ad once the play count reaches 3; the turn goes on without waiting for its
    // callback.
    if (Dev::Scripts::Full_Ads::GameData::PlayCount() > 2) {
        AdMgr::Instance()->OnInterstitialView([] {});
    }
    PlayFlippage();

    constexpr float duration = 1.0f;
    float elapsed = 0;
    engine::Transform& start = forward ? *rightCorner : *leftCorner;
    engine::Vector3 pos = start.Position();
    engine::Vector3 f = pages.PagePlanePoint(pos);
    const float across = rightCorner->Position().x - leftCorner->Position().x;
    // Speed along x: with corners at -4 and 4, across is 8, so a forward turn moves at -8 units
    // per second and a backward one at 8.
    const float dir = (forward ? -across : across) / duration;
    if (forward) {
        // At the last flippable paper the book jumps to paper 1 before the drag, so turning
        // forward wraps round.
        if (pages.CurrentPaper() == pages.LastFlippablePaper()) {
            pages.SetCurrentPaperRaw(1);
        }
        pages.DragRightPageToPoint(f);
    } else {
        // The same wrap the other way: from paper 1 the book jumps to the last flippable paper.
        if (pages.CurrentPaper() == 1) {
            pages.SetCurrentPaper(pages.LastFlippablePaper());
        }
        pages.DragLeftPageToPoint(f);
    }
    while (elapsed < duration) {
        co_await engine::NextFrame();
        if (!book) {
            co_return;
        }
        const float dt = engine::Time::DeltaTime();
        elapsed += dt;
        pos.x += dir * dt;
        const engine::Vector3 target = pages.PagePlanePoint(pos);
        // The page trails its target by a share of the gap: a 0.02 s frame closes 0.2 of it. From
        // 0.1 s on, the clamp holds the share at 1, so the unclamped lerp can't overshoot.
        const float k = std::clamp(10 * dt, 0.0f, 1.0f);
        f = engine::Vector3::LerpUnclamped(f, target, k);
        forward ? pages.FollowPointRightToLeft(f) : pages.FollowPointLeftToRight(f);
    }
    pages.ReleasePage();
    // The callback runs after this routine has ended, so it checks that the book driver still
    // exists before clearing the flag.
    engine::Ref<FlipBook> self(this);
    engine::Tweens::DelayedCall(
        0.1f,
        [self] {
            if (self) {
                self->isPageFlipping = false;
            }
        },
        true)
        .SetOwner(*this);
}

} // namespace Dev::Scripts::GamePlay
