#pragma once
#include "framework/events/ShortDoubleEventResponse.h"
#include "framework/variables/BaseVariableListener.h"
#include "framework/variables/ShortDoubleVariable.h"

namespace Sorvane::Variables {

/// Feeds its response with the ShortDoubleVariable's value on every raise (and on enable with `setOnEnable`).
class ShortDoubleVariableListener : public BaseVariableListener<Sorvane::DataType::ShortDouble, ShortDoubleVariable, Sorvane::Events::ShortDoubleEventResponse> {};

} // namespace Sorvane::Variables
