#pragma once
#include <string>

#include "framework/events/BaseEventListener.h"
#include "framework/events/StringEvent.h"
#include "framework/events/StringEventResponse.h"

namespace Sorvane::Events {

/// Forwards each raise of its StringEvent to its response while enabled.
class StringEventListener : public BaseEventListener<std::string, StringEvent, StringEventResponse> {};

} // namespace Sorvane::Events
