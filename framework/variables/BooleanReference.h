#pragma once
#include "framework/variables/BaseReference.h"
#include "framework/variables/BooleanVariable.h"

namespace Sorvane::Variables {

/// A constant or a BooleanVariable.
class BooleanReference : public BaseReference<bool, BooleanVariable> {};

} // namespace Sorvane::Variables
