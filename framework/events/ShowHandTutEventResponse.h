#pragma once
#include "framework/events/BaseEventResponse.h"
#include "framework/events/ShowHandTutData.h"

namespace Sorvane::Events {

/// Authored reaction to a ShowHandTutEvent, with the raised value.
class ShowHandTutEventResponse : public BaseEventResponse<ShowHandTutData> {};

} // namespace Sorvane::Events
