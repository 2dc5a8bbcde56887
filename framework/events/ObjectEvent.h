#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/events/BaseEvent.h"

namespace Sorvane::Events {

/// Event asset carrying any engine object (asset menu "Event/Object Event").
class ObjectEvent : public BaseEvent<engine::Ref<engine::Object>> {};

} // namespace Sorvane::Events
