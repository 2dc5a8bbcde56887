#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/ScrollView.h"
#include "framework/ui/swipe/BasePage.h"
#include "framework/ui/swipe/BasePageLabel.h"

namespace Sorvane::UI::SwipeUI {

/// A scroll view that snaps to its pages and tells pages and labels which one is current. Label i and page i
/// pair up by their order among the swiper's active descendants, with at least as many labels as pages.
class BaseSwiper : public engine::ScrollView {
public:
    std::vector<engine::Ref<BasePageLabel>> labels;
    std::vector<engine::Ref<BasePage>> pages;
    /// Normalised distance between two pages.
    float step = 0;
    engine::Vector2 targetNormalizedPosition;

    /// Snap speed: the fraction of the remaining distance covered per second of scaled time, before the
    /// clamp to one frame.
    static constexpr float kSnapRate = 10.0f;

    int CurrentIndex() const { return currentIndex; }
    /// An unchanged value does nothing; a new one shows its label and page and dismisses all the others.
    void SetCurrentIndex(int index);
    BasePage* CurrentPage() const { return pages.at(static_cast<size_t>(currentIndex)).Get(); }

    /// Collects the labels and pages, places the pages along the scroll axis and makes page 0 current.
    virtual void Initialize();
    /// The page nearest to the normalised position along the scroll axis (a half goes to the even one).
    int CalculateCurrentIndex() const;

    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;
    void ScrollLateUpdate() override;

protected:
    int currentIndex = -1;
};

} // namespace Sorvane::UI::SwipeUI
