#pragma once
#include "framework/events/IntegerEventResponse.h"
#include "framework/variables/BaseVariableListener.h"
#include "framework/variables/IntegerVariable.h"

namespace Sorvane::Variables {

/// Feeds its response with the IntegerVariable's value on every raise (and on enable with `setOnEnable`).
class IntegerVariableListener : public BaseVariableListener<int32_t, IntegerVariable, Sorvane::Events::IntegerEventResponse> {};

} // namespace Sorvane::Variables
