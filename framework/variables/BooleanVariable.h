#pragma once

#include "framework/variables/BaseVariable.h"

namespace Sorvane::Variables {

/// Variable asset holding a truth value.
class BooleanVariable : public BaseVariable<bool> {};

} // namespace Sorvane::Variables
