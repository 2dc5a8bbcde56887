#pragma once
#include "framework/variables/BaseReference.h"
#include "framework/variables/CameraVariable.h"

namespace Sorvane::Variables {

/// A constant or a CameraVariable.
class CameraReference : public BaseReference<engine::Ref<engine::Camera>, CameraVariable> {};

} // namespace Sorvane::Variables
