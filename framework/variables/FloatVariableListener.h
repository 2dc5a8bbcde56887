#pragma once
#include "framework/events/FloatEventResponse.h"
#include "framework/variables/BaseVariableListener.h"
#include "framework/variables/FloatVariable.h"

namespace Sorvane::Variables {

/// Feeds its response with the FloatVariable's value on every raise (and on enable with `setOnEnable`).
class FloatVariableListener : public BaseVariableListener<float, FloatVariable, Sorvane::Events::FloatEventResponse> {};

} // namespace Sorvane::Variables
