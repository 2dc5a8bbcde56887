#pragma once
#include "framework/events/BaseEventResponse.h"
#include "framework/events/LoadingScreenData.h"

namespace Sorvane::Events {

/// Authored reaction to a LoadingScreenEvent, with the raised value.
class LoadingScreenEventResponse : public BaseEventResponse<LoadingScreenData> {};

} // namespace Sorvane::Events
