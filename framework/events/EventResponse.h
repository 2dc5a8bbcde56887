#pragma once
#include "framework/events/BaseEventResponse.h"

namespace Sorvane::Events {

/// Authored reaction to an Event.
class EventResponse : public BaseEventResponse<> {};

} // namespace Sorvane::Events
