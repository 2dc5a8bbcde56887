/*
 * Raises the referenced event synchronously, so its listeners have run before either method
 * returns.
 */
#include "framework/events/EventDispatcher.h"

#include "framework/events/Event.h"

namespace Sorvane::Events {

void EventDispatcher::Dispatch() {
    event->Raise();
}

void EventDispatcher::OnStart() {
    if (dispatchOnEnable) {
        event->Raise();
    }
}

} // namespace Sorvane::Events
