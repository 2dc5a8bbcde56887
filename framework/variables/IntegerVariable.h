#pragma once
#include <cstdint>
#include "framework/variables/BaseVariable.h"

namespace Sorvane::Variables {

/// Variable asset holding a 32-bit integer.
class IntegerVariable : public BaseVariable<int32_t> {};

} // namespace Sorvane::Variables
