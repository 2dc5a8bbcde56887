#pragma once
#include "engine/base/Math.h"
#include "framework/events/BaseEventListener.h"
#include "framework/events/Vector3Event.h"
#include "framework/events/Vector3EventResponse.h"

namespace Sorvane::Events {

/// Forwards each raise of its Vector3Event to its response while enabled.
class Vector3EventListener : public BaseEventListener<engine::Vector3, Vector3Event, Vector3EventResponse> {};

} // namespace Sorvane::Events
