#pragma once
#include "engine/core/Ref.h"
#include "framework/core/BaseMono.h"
#include "framework/core/ExecutionOrder.h"
#include "framework/events/IEventListener.h"

namespace Sorvane::Events {

/// Scene component that registers with its event while enabled and forwards each raise to its authored
/// response. Its enable and disable callbacks replace the entity sequences of BaseMono.
/// `BaseEventListener<void, TEvent, TResponse>` is the parameterless form.
template <class T, class TEvent, class TResponse>
class BaseEventListener : public Core::BaseMono, public IEventListener<T> {
public:
    /// Listeners register before default-order components enable, start or raise.
    static constexpr int kExecutionOrder = Core::ExecutionOrder::First;

    engine::Ref<TEvent> event;
    TResponse response;

    void OnEventRaised(EventArg<T> value) final { response.Invoke(value); }

protected:
    void OnEnable() override { event->AddListener(this); }
    void OnDisable() override { event->RemoveListener(this); }
};

template <class TEvent, class TResponse>
class BaseEventListener<void, TEvent, TResponse> : public Core::BaseMono, public IEventListener<void> {
public:
    static constexpr int kExecutionOrder = Core::ExecutionOrder::First;

    engine::Ref<TEvent> event;
    TResponse response;

    void OnEventRaised() final { response.Invoke(); }

private:
    void OnEnable() override { event->AddListener(this); }
    void OnDisable() override { event->RemoveListener(this); }
};

} // namespace Sorvane::Events
