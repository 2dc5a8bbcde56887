/*
 * Numbers the items once, then answers each show or hide by shifting every item with a higher
 * index by one signed distance. Both entry points initialise first, because the shift relies on
 * those indices and on the heights taken at set-up.
 */
#include "framework/ui/layouts/VerticalLayoutGroupCustom.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/ui/layouts/VerticalLayoutItem.h"

namespace Sorvane::UI::Layouts {

void VerticalLayoutGroupCustom::Init() {
    if (initialized) {
        return;
    }
    initialized = true;
    std::vector<VerticalLayoutItem*> found = GetComponentsInChildren<VerticalLayoutItem>(false);
    if (!upDown) {
        std::reverse(found.begin(), found.end());
    }
    items.assign(found.begin(), found.end());
    for (size_t i = 0; i < found.size(); ++i) {
        found[i]->SetIndex(static_cast<int>(i));
        found[i]->Setup();
    }
}

void VerticalLayoutGroupCustom::Show(VerticalLayoutItem& item, bool animated) {
    Init();
    float d = item.Height() + spacing;
    MoveAfter(item, upDown ? -d : d, animated);
}

void VerticalLayoutGroupCustom::Hide(VerticalLayoutItem& item, bool animated) {
    Init();
    // With height 80 and spacing 10, hiding moves the later items by +90 when top-down and -90
    // when bottom-up; showing applies the opposite sign, so the pair cancels out.
    float d = item.Height() + spacing;
    MoveAfter(item, upDown ? d : -d, animated);
}

void VerticalLayoutGroupCustom::MoveAfter(const VerticalLayoutItem& item, float distance, bool animated) {
    for (size_t i = static_cast<size_t>(std::max(0, item.Index() + 1)); i < items.size(); ++i) {
        items[i]->MoveY(distance, animated);
    }
}

} // namespace Sorvane::UI::Layouts
