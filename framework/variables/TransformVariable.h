#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/variables/BaseVariable.h"

namespace Sorvane::Variables {

/// Variable asset holding a scene-object transform.
class TransformVariable : public BaseVariable<engine::Ref<engine::Transform>> {};

} // namespace Sorvane::Variables
