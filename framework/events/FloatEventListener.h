#pragma once
#include "framework/events/BaseEventListener.h"
#include "framework/events/FloatEvent.h"
#include "framework/events/FloatEventResponse.h"

namespace Sorvane::Events {

/// Forwards each raise of its FloatEvent to its response while enabled.
class FloatEventListener : public BaseEventListener<float, FloatEvent, FloatEventResponse> {};

} // namespace Sorvane::Events
