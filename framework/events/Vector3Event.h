#pragma once
#include "engine/base/Math.h"
#include "framework/events/BaseEvent.h"

namespace Sorvane::Events {

/// Event asset carrying a 3D vector (asset menu "Event/Vector3 Event").
class Vector3Event : public BaseEvent<engine::Vector3> {};

} // namespace Sorvane::Events
