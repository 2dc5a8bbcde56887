/*
 * Computes a size with the reference aspect ratio that is at least as large as the nearest canvas
 * on both axes, and throws when there is no canvas or no rectangle to size.
 */
#include "framework/ui/layouts/FitScreenRectTransform.h"

#include "engine/base/Exception.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Sorvane::UI::Layouts {

void FitScreenRectTransform::Fit() {
    engine::Canvas* canvas = engine::Canvas::NearestCanvas(GetGameObject());
    engine::RectTransform* canvasRect = canvas ? canvas->GetRectTransform() : nullptr;
    auto* own = dynamic_cast<engine::RectTransform*>(&GetTransform());
    if (!canvasRect || !own) {
        throw engine::MissingReferenceException("FitScreenRectTransform " + GetGameObject().Name() +
                                                " needs a rectangle under a canvas.");
    }
    engine::Vector2 size = canvasRect->SizeDelta();
    float c = refSize.x / refSize.y;
    // With refSize 200 x 100, c is 2: a 1000 x 1000 canvas gives 2000 x 1000, and a 3000 x 1000
    // canvas gives 3000 x 1500.
    if (c >= size.x / size.y) {
        own->SetSizeDelta({size.y * c, size.y});
    } else {
        own->SetSizeDelta({size.x, size.x / c});
    }
}

} // namespace Sorvane::UI::Layouts
