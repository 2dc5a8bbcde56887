#pragma once
#include "framework/events/BaseEventListener.h"
#include "framework/events/LoadingScreenData.h"
#include "framework/events/LoadingScreenEvent.h"
#include "framework/events/LoadingScreenEventResponse.h"

namespace Sorvane::Events {

/// Forwards each raise of its LoadingScreenEvent to its response while enabled.
class LoadingScreenEventListener
    : public BaseEventListener<LoadingScreenData, LoadingScreenEvent, LoadingScreenEventResponse> {};

} // namespace Sorvane::Events
