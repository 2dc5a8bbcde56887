#pragma once
#include "framework/events/BaseEvent.h"
#include "framework/events/FlyCoinData.h"

namespace Sorvane::Events {

/// Event asset carrying a coin-flight request (asset menu "Event/Fly Coin Event").
class FlyCoinEvent : public BaseEvent<FlyCoinData> {};

} // namespace Sorvane::Events
