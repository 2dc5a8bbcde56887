/*
 * Copies the camera's rotation, so the object stands parallel to the view instead of pointing at
 * the camera.
 */
#include "framework/common/Billboard.h"

#include "engine/core/Transform.h"

namespace Sorvane::Common {

void Billboard::OnLateUpdate() {
    engine::Ref<engine::Camera> camera = mainCamera->Value();
    GetTransform().SetRotation(camera->GetTransform().Rotation());
}

} // namespace Sorvane::Common
