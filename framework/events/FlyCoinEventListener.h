#pragma once
#include "framework/events/BaseEventListener.h"
#include "framework/events/FlyCoinData.h"
#include "framework/events/FlyCoinEvent.h"
#include "framework/events/FlyCoinEventResponse.h"

namespace Sorvane::Events {

/// Forwards each raise of its FlyCoinEvent to its response while enabled.
class FlyCoinEventListener : public BaseEventListener<FlyCoinData, FlyCoinEvent, FlyCoinEventResponse> {};

} // namespace Sorvane::Events
