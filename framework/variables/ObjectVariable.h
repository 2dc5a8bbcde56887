#pragma once
#include "engine/core/Ref.h"
#include "framework/variables/BaseVariable.h"

namespace Sorvane::Variables {

/// Variable asset holding a engine object.
class ObjectVariable : public BaseVariable<engine::Ref<engine::Object>> {};

} // namespace Sorvane::Variables
