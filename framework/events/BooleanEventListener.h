#pragma once
#include "framework/events/BaseEventListener.h"
#include "framework/events/BooleanEvent.h"
#include "framework/events/BooleanEventResponse.h"

namespace Sorvane::Events {

/// Forwards each raise of its BooleanEvent to its response while enabled.
class BooleanEventListener : public BaseEventListener<bool, BooleanEvent, BooleanEventResponse> {};

} // namespace Sorvane::Events
