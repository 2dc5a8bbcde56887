#pragma once
#include "framework/variables/BaseReference.h"
#include "framework/variables/ShortDoubleVariable.h"

namespace Sorvane::Variables {

/// A constant or a ShortDoubleVariable.
class ShortDoubleReference : public BaseReference<Sorvane::DataType::ShortDouble, ShortDoubleVariable> {};

} // namespace Sorvane::Variables
