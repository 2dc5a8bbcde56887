#pragma once
#include "framework/events/StringEventResponse.h"
#include "framework/variables/BaseVariableListener.h"
#include "framework/variables/StringVariable.h"

namespace Sorvane::Variables {

/// Feeds its response with the StringVariable's value on every raise (and on enable with `setOnEnable`).
class StringVariableListener : public BaseVariableListener<std::string, StringVariable, Sorvane::Events::StringEventResponse> {};

} // namespace Sorvane::Variables
