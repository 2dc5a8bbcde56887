#pragma once
#include "framework/events/BaseEventResponse.h"

namespace Sorvane::Events {

/// Authored reaction to a BooleanEvent, with the raised value.
class BooleanEventResponse : public BaseEventResponse<bool> {};

} // namespace Sorvane::Events
