#pragma once
#include "framework/variables/InputHandlerData.h"
#include "framework/variables/BaseVariable.h"

namespace Sorvane::Variables {

/// Variable asset holding a touch snapshot.
class InputHandlerDataVariable : public BaseVariable<Sorvane::Variables::InputHandlerData> {};

} // namespace Sorvane::Variables
