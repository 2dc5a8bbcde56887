#pragma once
#include "framework/data_type/ShortDouble.h"
#include "framework/events/BaseEventListener.h"
#include "framework/events/ShortDoubleEvent.h"
#include "framework/events/ShortDoubleEventResponse.h"

namespace Sorvane::Events {

/// Forwards each raise of its ShortDoubleEvent to its response while enabled.
class ShortDoubleEventListener
    : public BaseEventListener<DataType::ShortDouble, ShortDoubleEvent, ShortDoubleEventResponse> {};

} // namespace Sorvane::Events
