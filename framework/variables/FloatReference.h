#pragma once
#include "framework/variables/BaseReference.h"
#include "framework/variables/FloatVariable.h"

namespace Sorvane::Variables {

/// A constant or a FloatVariable.
class FloatReference : public BaseReference<float, FloatVariable> {};

} // namespace Sorvane::Variables
