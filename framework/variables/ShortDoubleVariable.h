#pragma once
#include "framework/data_type/ShortDouble.h"
#include "framework/variables/BaseVariable.h"

namespace Sorvane::Variables {

/// Variable asset holding a big number (the money).
class ShortDoubleVariable : public BaseVariable<Sorvane::DataType::ShortDouble> {};

} // namespace Sorvane::Variables
