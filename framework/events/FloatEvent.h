#pragma once
#include "framework/events/BaseEvent.h"

namespace Sorvane::Events {

/// Event asset carrying a 32-bit float (asset menu "Event/Float Event").
class FloatEvent : public BaseEvent<float> {};

} // namespace Sorvane::Events
