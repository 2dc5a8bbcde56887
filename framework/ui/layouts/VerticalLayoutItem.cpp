/*
 * Scales one entry up or down and has its list shift the entries after it. Show and Hide change
 * the flag, scale the item and then call the list, which calls back MoveY on the later items.
 * Slide and scale use separate tags, so stopping one leaves the other running.
 */
#include "framework/ui/layouts/VerticalLayoutItem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/layouts/VerticalLayoutGroupCustom.h"

namespace Sorvane::UI::Layouts {

void VerticalLayoutItem::Init() {
    if (!group) {
        group = GetComponentInParent<VerticalLayoutGroupCustom>();
    }
    // Initialising the list also runs Setup on the items it collects, which is what fills in `rt`
    // before a move or scaling uses it.
    group->Init();
}

void VerticalLayoutItem::Setup() {
    rt = dynamic_cast<engine::RectTransform*>(&GetTransform());
    SetHeight(rt->GetRect().height + extraHeight);
    targetY = rt->AnchoredPosition().y;
    SetShowing(true);
}

// The target accumulates, so moves that interrupt one another still end at their sum.
void VerticalLayoutItem::MoveY(float y, bool animated) {
    Init();
    // Hiding an item above by +90 and showing it again mid-slide by -90 brings the target back to
    // its first value, wherever the rectangle is at that moment.
    targetY += y;
    engine::Tweens::Kill(TweenIdY());
    if (animated) {
        engine::Tweens::AnchorPosY(*rt, targetY, kDuration).SetId(TweenIdY());
    } else {
        rt->SetAnchoredPosition({rt->AnchoredPosition().x, targetY});
    }
}

void VerticalLayoutItem::Scaling(engine::Vector3 scale, bool animated, std::function<void()> onCompleted) {
    Init();
    engine::Tweens::Kill(TweenIdScale());
    if (animated) {
        engine::Tween tween = engine::Tweens::Scale(*rt, scale, kDuration).SetId(TweenIdScale());
        if (onCompleted) {
            tween.OnComplete(std::move(onCompleted));
        }
    } else {
        rt->SetLocalScale(scale);
    }
}

void VerticalLayoutItem::Show(bool animated, bool groupAnimated, std::function<void()> onCompleted) {
    Init();
    // A repeated show stops here without running `onCompleted`; going on would shift the later
    // items a second time.
    if (Showing()) {
        return;
    }
    SetShowing(true);
    Scaling(engine::Vector3::one(), animated, std::move(onCompleted));
    group->Show(*this, groupAnimated);
}

void VerticalLayoutItem::Hide(bool animated, bool groupAnimated, std::function<void()> onCompleted) {
    Init();
    if (!Showing()) {
        return;
    }
    SetShowing(false);
    Scaling(engine::Vector3::zero(), animated, std::move(onCompleted));
    group->Hide(*this, groupAnimated);
}

void VerticalLayoutItem::Toggle(bool show, bool animated, bool groupAnimated, std::function<void()> onCompleted) {
    Init();
    if (show) {
        Show(animated, groupAnimated, std::move(onCompleted));
    } else {
        Hide(animated, groupAnimated, std::move(onCompleted));
    }
}

void VerticalLayoutItem::Show() {
    Init();
    Show(true, true, nullptr);
}

void VerticalLayoutItem::Hide() {
    Init();
    Hide(true, true, nullptr);
}

} // namespace Sorvane::UI::Layouts
