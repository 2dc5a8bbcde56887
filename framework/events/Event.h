#pragma once
#include "framework/events/BaseEvent.h"

namespace Sorvane::Events {

/// Parameterless event asset (asset menu "Event/Event").
class Event : public BaseEvent<> {};

} // namespace Sorvane::Events
