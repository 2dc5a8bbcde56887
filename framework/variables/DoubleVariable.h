#pragma once

#include "framework/variables/BaseVariable.h"

namespace Sorvane::Variables {

/// Variable asset holding a 64-bit float.
class DoubleVariable : public BaseVariable<double> {};

} // namespace Sorvane::Variables
