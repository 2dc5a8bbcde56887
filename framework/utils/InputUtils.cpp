/*
 * Ray casts through whichever pointer event system is current; the hit list starts empty, so any
 * entry means yes.
 */
#include "framework/utils/InputUtils.h"

#include <vector>

#include "engine/ui/PointerEventSystem.h"

namespace Sorvane::Utils {

bool InputUtils::IsPointerOverUI(engine::Vector2 pos) {
    std::vector<engine::RaycastHit> hits;
    engine::PointerEventSystem::Current().RaycastAll(pos, hits);
    return !hits.empty();
}

} // namespace Sorvane::Utils
