#pragma once
#include <string>

#include "framework/events/BaseEventResponse.h"

namespace Sorvane::Events {

/// Authored reaction to a StringEvent, with the raised value.
class StringEventResponse : public BaseEventResponse<std::string> {};

} // namespace Sorvane::Events
