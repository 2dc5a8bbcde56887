#pragma once
#include "framework/events/BaseCombinedEventListener.h"
#include "framework/events/Event.h"
#include "framework/events/EventResponse.h"

namespace Sorvane::Events {

/// Forwards each raise of any of its Events to its one response while enabled.
class CombinedEventListener : public BaseCombinedEventListener<void, Event, EventResponse> {};

} // namespace Sorvane::Events
