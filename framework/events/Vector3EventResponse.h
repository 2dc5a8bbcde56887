#pragma once
#include "engine/base/Math.h"
#include "framework/events/BaseEventResponse.h"

namespace Sorvane::Events {

/// Authored reaction to a Vector3Event, with the raised value.
class Vector3EventResponse : public BaseEventResponse<engine::Vector3> {};

} // namespace Sorvane::Events
