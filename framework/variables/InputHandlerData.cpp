/*
 * Hands the finger's screen position to the main camera with the distance as z; without a finger
 * or main camera, a default vector comes back.
 */
#include "framework/variables/InputHandlerData.h"

#include "engine/render/Camera.h"

namespace Sorvane::Variables {

engine::Vector3 InputHandlerData::GetWorldPosition(float distance) const {
    if (!finger_) {
        return {};
    }
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        return {};
    }
    return camera->ScreenToWorldPoint({finger_->screenPosition.x, finger_->screenPosition.y, distance});
}

} // namespace Sorvane::Variables
