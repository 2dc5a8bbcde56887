#pragma once
#include "framework/events/BaseEventListener.h"
#include "framework/events/ShowHandTutData.h"
#include "framework/events/ShowHandTutEvent.h"
#include "framework/events/ShowHandTutEventResponse.h"

namespace Sorvane::Events {

/// Forwards each raise of its ShowHandTutEvent to its response while enabled.
class ShowHandTutEventListener : public BaseEventListener<ShowHandTutData, ShowHandTutEvent, ShowHandTutEventResponse> {
};

} // namespace Sorvane::Events
