#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/events/BaseEventResponse.h"

namespace Sorvane::Events {

/// Authored reaction to a ObjectEvent, with the raised value.
class ObjectEventResponse : public BaseEventResponse<engine::Ref<engine::Object>> {};

} // namespace Sorvane::Events
