/*
 * Repaints a tab when its selection changes; picture and label are each optional, and a tab
 * lacking either still records the state.
 */
#include "content/kit/KitTab.h"

#include "content/kit/Palette.h"

namespace content::kit {

void KitTab::SetSelected(bool selected) {
    selected_ = selected;
    if (engine::SpriteImage* i = image.Get()) {
        i->SetSprite(selected ? selectedSprite.Get() : idleSprite.Get());
    }
    if (engine::TextLabel* l = label.Get()) {
        l->SetColor(selected ? palette::kPlum : palette::kWhite);
        l->SetOutline(selected ? 0.0f : 3.0f, palette::Hex(0x9B6FC0));
    }
}

} // namespace content::kit
