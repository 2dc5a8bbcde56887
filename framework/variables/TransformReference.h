#pragma once
#include "framework/variables/BaseReference.h"
#include "framework/variables/TransformVariable.h"

namespace Sorvane::Variables {

/// A constant or a TransformVariable.
class TransformReference : public BaseReference<engine::Ref<engine::Transform>, TransformVariable> {};

} // namespace Sorvane::Variables
