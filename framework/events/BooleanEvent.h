#pragma once
#include "framework/events/BaseEvent.h"

namespace Sorvane::Events {

/// Event asset carrying a truth value (asset menu "Event/Boolean Event").
class BooleanEvent : public BaseEvent<bool> {};

} // namespace Sorvane::Events
