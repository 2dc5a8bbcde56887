#pragma once
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/events/BaseEventListener.h"
#include "framework/events/ObjectEvent.h"
#include "framework/events/ObjectEventResponse.h"

namespace Sorvane::Events {

/// Forwards each raise of its ObjectEvent to its response while enabled.
class ObjectEventListener : public BaseEventListener<engine::Ref<engine::Object>, ObjectEvent, ObjectEventResponse> {};

} // namespace Sorvane::Events
