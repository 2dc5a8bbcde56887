#pragma once
#include "engine/core/CallbackList.h"
#include "framework/events/IEventListener.h"
#include "framework/events/IEventResponse.h"

namespace Sorvane::Events {

/// A listener's authored reaction: the engine's callback list with the raised value as its argument;
/// `BaseEventResponse<>` is the callback list without argument.
template <class T = void> class BaseEventResponse : public engine::CallbackList<EventArg<T>>, public IEventResponse {};

template <> class BaseEventResponse<void> : public engine::CallbackList<>, public IEventResponse {};

} // namespace Sorvane::Events
