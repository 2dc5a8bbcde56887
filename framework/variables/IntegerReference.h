#pragma once
#include "framework/variables/BaseReference.h"
#include "framework/variables/IntegerVariable.h"

namespace Sorvane::Variables {

/// A constant or a IntegerVariable.
class IntegerReference : public BaseReference<int32_t, IntegerVariable> {};

} // namespace Sorvane::Variables
