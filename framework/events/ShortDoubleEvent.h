#pragma once
#include "framework/data_type/ShortDouble.h"
#include "framework/events/BaseEvent.h"

namespace Sorvane::Events {

/// Event asset carrying a big number (asset menu "Event/ShortDouble Event").
class ShortDoubleEvent : public BaseEvent<DataType::ShortDouble> {};

} // namespace Sorvane::Events
