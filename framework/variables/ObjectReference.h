#pragma once
#include "framework/variables/BaseReference.h"
#include "framework/variables/ObjectVariable.h"

namespace Sorvane::Variables {

/// A constant or a ObjectVariable.
class ObjectReference : public BaseReference<engine::Ref<engine::Object>, ObjectVariable> {};

} // namespace Sorvane::Variables
