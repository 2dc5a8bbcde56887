#pragma once
#include <string>
#include "framework/variables/BaseVariable.h"

namespace Sorvane::Variables {

/// Variable asset holding a text.
class StringVariable : public BaseVariable<std::string> {};

} // namespace Sorvane::Variables
