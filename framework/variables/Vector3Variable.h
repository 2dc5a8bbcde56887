#pragma once
#include "engine/base/Math.h"
#include "framework/variables/BaseVariable.h"

namespace Sorvane::Variables {

/// Variable asset holding a 3D vector.
class Vector3Variable : public BaseVariable<engine::Vector3> {};

} // namespace Sorvane::Variables
