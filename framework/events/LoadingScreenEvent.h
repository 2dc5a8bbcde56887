#pragma once
#include "framework/events/BaseEvent.h"
#include "framework/events/LoadingScreenData.h"

namespace Sorvane::Events {

/// Event asset carrying a scene-loading request (asset menu "Event/Loading Screen Event").
class LoadingScreenEvent : public BaseEvent<LoadingScreenData> {};

} // namespace Sorvane::Events
