#pragma once
#include "framework/data_type/ShortDouble.h"
#include "framework/events/BaseEventResponse.h"

namespace Sorvane::Events {

/// Authored reaction to a ShortDoubleEvent, with the raised value.
class ShortDoubleEventResponse : public BaseEventResponse<DataType::ShortDouble> {};

} // namespace Sorvane::Events
