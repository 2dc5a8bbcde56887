#pragma once
#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/collections/GUIDAttribute.h"

namespace Sorvane::UI::Layouts {

class VerticalLayoutGroupCustom;

/// One collapsible entry of a VerticalLayoutGroupCustom. Its slide and its scale run on scaled time under the
/// text tags "TweenIdY" and "TweenIdScale" followed by `tweenId`, so items that share an id share tags.
class VerticalLayoutItem : public engine::Behaviour {
public:
    static constexpr float kDuration = 0.75f;

    /// Authored with Attributes::GUIDAttribute: a generated unique identifier.
    std::string tweenId;
    float extraHeight = 0;

    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }
    /// The rectangle's height plus `extraHeight`, taken at set-up.
    float Height() const { return height_; }
    void SetHeight(float height) { height_ = height; }
    bool Showing() const { return showing_; }
    void SetShowing(bool showing) { showing_ = showing; }

    /// Finds the list on first use and initialises it.
    void Init();
    /// Takes the rectangle, height and position; every item counts as shown at start.
    void Setup();
    /// Moves the anchored y by `y` from where the item is heading; moves that interrupt one another add up.
    void MoveY(float y, bool animated);
    /// Scales the item; `onCompleted` runs at the end of an animated scaling only.
    void Scaling(engine::Vector3 scale, bool animated, std::function<void()> onCompleted);
    void Show(bool animated, bool groupAnimated, std::function<void()> onCompleted);
    void Hide(bool animated, bool groupAnimated, std::function<void()> onCompleted);
    void Toggle(bool show, bool animated, bool groupAnimated, std::function<void()> onCompleted);
    /// Animated show with the list animated too (authoring command "Show").
    void Show();
    /// Animated hide with the list animated too (authoring command "Hide").
    void Hide();

    engine::Ref<VerticalLayoutGroupCustom> group;
    engine::Ref<engine::RectTransform> rt;
    /// The anchored y the item is heading for.
    float targetY = 0;

private:
    std::string TweenIdY() const { return "TweenIdY" + tweenId; }
    std::string TweenIdScale() const { return "TweenIdScale" + tweenId; }

    int index_ = 0;
    float height_ = 0;
    bool showing_ = false;
};

} // namespace Sorvane::UI::Layouts
