#pragma once
#include "framework/events/BaseEventListener.h"
#include "framework/events/Event.h"
#include "framework/events/EventResponse.h"

namespace Sorvane::Events {

/// Forwards each raise of its Event to its response while enabled.
class EventListener : public BaseEventListener<void, Event, EventResponse> {};

} // namespace Sorvane::Events
