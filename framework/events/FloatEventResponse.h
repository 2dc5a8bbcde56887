#pragma once
#include "framework/events/BaseEventResponse.h"

namespace Sorvane::Events {

/// Authored reaction to a FloatEvent, with the raised value.
class FloatEventResponse : public BaseEventResponse<float> {};

} // namespace Sorvane::Events
