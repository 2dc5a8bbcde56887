/*
 * Reaches the press camera through the raycaster stored in the press hit.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/ui/GraphicRaycaster.h"

namespace engine {

Camera* PointerEventData::PressEventCamera() const {
    GraphicRaycaster* r = press_.GetRaycaster();
    return r ? r->EventCamera() : nullptr;
}

} // namespace engine
