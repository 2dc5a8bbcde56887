#pragma once
#include "framework/events/BaseEvent.h"
#include "framework/events/ShowHandTutData.h"

namespace Sorvane::Events {

/// Event asset carrying a tutorial-hand request (asset menu "Event/Show Hand Tut Event").
class ShowHandTutEvent : public BaseEvent<ShowHandTutData> {};

} // namespace Sorvane::Events
