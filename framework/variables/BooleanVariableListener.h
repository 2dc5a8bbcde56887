#pragma once
#include "framework/events/BooleanEventResponse.h"
#include "framework/variables/BaseVariableListener.h"
#include "framework/variables/BooleanVariable.h"

namespace Sorvane::Variables {

/// Feeds its response with the BooleanVariable's value on every raise (and on enable with `setOnEnable`).
class BooleanVariableListener : public BaseVariableListener<bool, BooleanVariable, Sorvane::Events::BooleanEventResponse> {};

} // namespace Sorvane::Variables
