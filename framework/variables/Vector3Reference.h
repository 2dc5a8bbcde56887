#pragma once
#include "framework/variables/BaseReference.h"
#include "framework/variables/Vector3Variable.h"

namespace Sorvane::Variables {

/// A constant or a Vector3Variable.
class Vector3Reference : public BaseReference<engine::Vector3, Vector3Variable> {};

} // namespace Sorvane::Variables
