#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Sorvane::UI::Layouts {

class VerticalLayoutItem;

/// A vertical list whose items collapse and expand, the items after them sliding to close or open the gap.
class VerticalLayoutGroupCustom : public engine::Behaviour {
public:
    /// True: items run top-down (a hidden item pulls the later ones up); false: bottom-up.
    bool upDown = true;
    float spacing = 0;
    std::vector<engine::Ref<VerticalLayoutItem>> items;
    bool initialized = false;

    /// Once: collects the active items below in hierarchy order (reversed when not `upDown`), numbers them
    /// and sets them up. Later calls do nothing.
    void Init();
    /// Moves the items after `item` out of the way of its height plus the spacing.
    void Show(VerticalLayoutItem& item, bool animated);
    /// Moves the items after `item` into the room it leaves.
    void Hide(VerticalLayoutItem& item, bool animated);

    void OnCreate() override { Init(); }

private:
    void MoveAfter(const VerticalLayoutItem& item, float distance, bool animated);
};

} // namespace Sorvane::UI::Layouts
