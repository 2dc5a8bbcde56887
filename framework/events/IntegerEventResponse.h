#pragma once
#include <cstdint>

#include "framework/events/BaseEventResponse.h"

namespace Sorvane::Events {

/// Authored reaction to a IntegerEvent, with the raised value.
class IntegerEventResponse : public BaseEventResponse<int32_t> {};

} // namespace Sorvane::Events
