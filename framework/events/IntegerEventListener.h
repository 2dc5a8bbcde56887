#pragma once
#include <cstdint>

#include "framework/events/BaseEventListener.h"
#include "framework/events/IntegerEvent.h"
#include "framework/events/IntegerEventResponse.h"

namespace Sorvane::Events {

/// Forwards each raise of its IntegerEvent to its response while enabled.
class IntegerEventListener : public BaseEventListener<int32_t, IntegerEvent, IntegerEventResponse> {};

} // namespace Sorvane::Events
