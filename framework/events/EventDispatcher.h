#pragma once
#include "engine/core/Ref.h"
#include "framework/core/BaseMono.h"
#include "framework/core/ExecutionOrder.h"

namespace Sorvane::Events {

class Event;

/// Raises a parameterless event on its first frame (when `dispatchOnEnable` is set, despite the name)
/// and on every Dispatch. A plain entity: the entity enable and disable sequences run for it.
class EventDispatcher : public Core::BaseMono {
public:
    static constexpr int kExecutionOrder = Core::ExecutionOrder::Default;

    engine::Ref<Event> event;
    bool dispatchOnEnable = false;

    void Dispatch();

private:
    void OnStart() override;
};

} // namespace Sorvane::Events
