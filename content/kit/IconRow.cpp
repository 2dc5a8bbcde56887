/*
 * Recomputes the pair's horizontal layout from the current sizes and text, keeping the heights and
 * vertical positions.
 */
#include "content/kit/IconRow.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace content::kit {

void IconRow::Arrange() {
    auto* row = dynamic_cast<engine::RectTransform*>(&GetGameObject().GetTransform());
    engine::RectTransform* i = icon.Get();
    if (!row || !i) {
        return;
    }
    const float room = row->GetRect().width;
    const float iconWidth = i->SizeDelta().x;
    engine::TextLabel* text = label.Get();
    engine::RectTransform* textRect = text ? text->GetRectTransform() : nullptr;
    const bool hasText = textRect && !text->GetText().empty();
    const float textWidth = hasText ? std::clamp(text->PreferredWidth(), 0.0f, room - iconWidth - spacing) : 0;
    const float total = iconWidth + (hasText ? spacing + textWidth : 0);
    // In a 400 wide row, a 76 icon, spacing 10 and text 200 make 286: start is 57, the icon's
    // centre 95, the text's 243, counted from the row's left edge.
    const float start = (room - total) / 2;
    i->SetAnchoredPosition({start + iconWidth / 2, i->AnchoredPosition().y});
    if (hasText) {
        textRect->SetSizeDelta({textWidth, textRect->SizeDelta().y});
        textRect->SetAnchoredPosition({start + iconWidth + spacing + textWidth / 2, textRect->AnchoredPosition().y});
    }
}

} // namespace content::kit
