#pragma once
#include <cstdint>

#include "framework/events/BaseEvent.h"

namespace Sorvane::Events {

/// Event asset carrying a 32-bit integer (asset menu "Event/Integer Event").
class IntegerEvent : public BaseEvent<int32_t> {};

} // namespace Sorvane::Events
