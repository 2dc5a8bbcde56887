#pragma once

#include "framework/variables/BaseVariable.h"

namespace Sorvane::Variables {

/// Variable asset holding a 32-bit float.
class FloatVariable : public BaseVariable<float> {};

} // namespace Sorvane::Variables
