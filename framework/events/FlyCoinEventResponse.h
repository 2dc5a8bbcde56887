#pragma once
#include "framework/events/BaseEventResponse.h"
#include "framework/events/FlyCoinData.h"

namespace Sorvane::Events {

/// Authored reaction to a FlyCoinEvent, with the raised value.
class FlyCoinEventResponse : public BaseEventResponse<FlyCoinData> {};

} // namespace Sorvane::Events
