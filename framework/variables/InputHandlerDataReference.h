#pragma once
#include "framework/variables/BaseReference.h"
#include "framework/variables/InputHandlerDataVariable.h"

namespace Sorvane::Variables {

/// A constant or a InputHandlerDataVariable.
class InputHandlerDataReference : public BaseReference<Sorvane::Variables::InputHandlerData, InputHandlerDataVariable> {};

} // namespace Sorvane::Variables
