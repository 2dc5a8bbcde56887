#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/variables/CameraVariable.h"

namespace Sorvane::Common {

/// Faces the way the camera faces: after every frame its rotation becomes the camera's.
class Billboard : public engine::Behaviour {
public:
    engine::Ref<Variables::CameraVariable> mainCamera;

    void OnLateUpdate() override;
};

} // namespace Sorvane::Common
