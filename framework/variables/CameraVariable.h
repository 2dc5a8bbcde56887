#pragma once
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "framework/variables/BaseVariable.h"

namespace Sorvane::Variables {

/// Variable asset holding a camera.
class CameraVariable : public BaseVariable<engine::Ref<engine::Camera>> {};

} // namespace Sorvane::Variables
