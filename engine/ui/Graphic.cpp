/*
 * Links a graphic to its rectangle, canvas and canvas groups, looking them up on each call instead
 * of storing them.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/VisualChange.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return RectTransform::Of(&GetTransform());
}

void Graphic::SetLayoutDirty() {
    MarkVisualChange();
    if (RectTransform* rt = GetRectTransform()) {
        rt->MarkLayoutDirty();
    }
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::NearestCanvas(GetGameObject());
}

Color Graphic::DrawColor() const {
    Color c = color_;
    // Scales alpha only: 0.8 under a group effect of 0.5 draws at 0.4.
    c.a *= CanvasGroup::EffectAt(GetGameObject()).alpha;
    return c;
}

} // namespace engine
