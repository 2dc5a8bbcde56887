#pragma once
#include <string>

#include "framework/events/BaseEvent.h"

namespace Sorvane::Events {

/// Event asset carrying a text (asset menu "Event/String Event").
class StringEvent : public BaseEvent<std::string> {};

} // namespace Sorvane::Events
