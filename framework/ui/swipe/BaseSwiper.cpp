/*
 * Maps a scroll position to a page index and eases the content towards a target position. Dragging
 * keeps the target on the content; releasing sets it to the nearest page, and the late update then
 * closes the gap frame by frame. Each path goes through SetCurrentIndex, which runs the hooks only
 * when the index changes.
 */
#include "framework/ui/swipe/BaseSwiper.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Sorvane::UI::SwipeUI {

void BaseSwiper::Initialize() {
    std::vector<BasePageLabel*> foundLabels = GetComponentsInChildren<BasePageLabel>(false);
    std::vector<BasePage*> foundPages = GetComponentsInChildren<BasePage>(false);
    labels.assign(foundLabels.begin(), foundLabels.end());
    pages.assign(foundPages.begin(), foundPages.end());
    // Five pages give a step of 0.25 and positions 0, 0.25, 0.5, 0.75 and 1. With fewer than two
    // pages the step is 0, which avoids dividing by zero.
    step = pages.size() >= 2 ? 1.0f / static_cast<float>(pages.size() - 1) : 0.0f;
    for (size_t i = 0; i < pages.size(); ++i) {
        float at = static_cast<float>(i) * step;
        pages[i]->SetPosition(Horizontal() ? engine::Vector2{at, 0} : engine::Vector2{0, at});
    }
    targetNormalizedPosition = {0, 0};
    // The index starts at -1, so on the first run this counts as a change and the hooks run.
    SetCurrentIndex(0);
}

void BaseSwiper::SetCurrentIndex(int index) {
    if (index == currentIndex) {
        return;
    }
    currentIndex = index;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (static_cast<int>(i) == index) {
            labels.at(i)->OnBeginShow();
            pages[i]->OnBeginShow();
        } else {
            labels.at(i)->OnBeginDismiss();
            pages[i]->OnBeginDismiss();
        }
    }
}

int BaseSwiper::CalculateCurrentIndex() const {
    if (!(step > 0)) {
        return 0;
    }
    float v = Horizontal() ? HorizontalNormalizedPosition() : VerticalNormalizedPosition();
    // With a step of 0.25, position 0.6 gives 2.4 and so page 2. The clamp below covers content
    // pulled past either end.
    int index = engine::Mathf::RoundToInt(v / step);
    return std::clamp(index, 0, static_cast<int>(pages.size()) - 1);
}

// No snapping while the finger is down: the target follows the content.
void BaseSwiper::OnDrag(const engine::PointerEventData& data) {
    ScrollView::OnDrag(data);
    SetCurrentIndex(CalculateCurrentIndex());
    targetNormalizedPosition = NormalizedPosition();
}

void BaseSwiper::OnEndDrag(const engine::PointerEventData& data) {
    ScrollView::OnEndDrag(data);
    SetCurrentIndex(CalculateCurrentIndex());
    targetNormalizedPosition = CurrentPage()->Position();
}

// Snapping replaces the scroll view's own inertia and spring for as long as it is under way.
void BaseSwiper::ScrollLateUpdate() {
    engine::Vector2 position = NormalizedPosition();
    if (pages.size() < 2 || position == targetNormalizedPosition) {
        ScrollView::ScrollLateUpdate();
        return;
    }
    SetCurrentIndex(CalculateCurrentIndex());
    // A 0.02 s frame covers 0.2 of the remaining distance. From 0.1 s upwards the fraction stays
    // at 1, because the unclamped lerp would otherwise overshoot.
    float t = std::min(1.0f, kSnapRate * engine::Time::DeltaTime());
    SetNormalizedPosition(engine::Vector2::LerpUnclamped(position, targetNormalizedPosition, t));
}

} // namespace Sorvane::UI::SwipeUI
