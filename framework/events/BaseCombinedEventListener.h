#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/BaseMono.h"
#include "framework/core/ExecutionOrder.h"
#include "framework/events/IEventListener.h"

namespace Sorvane::Events {

/// A listener registered with every event of its array, so that one response reacts to any of them.
/// An empty entry fails the enable (or disable) there, after the entries before it.
/// `BaseCombinedEventListener<void, TEvent, TResponse>` is the parameterless form.
template <class T, class TEvent, class TResponse>
class BaseCombinedEventListener : public Core::BaseMono, public IEventListener<T> {
public:
    static constexpr int kExecutionOrder = Core::ExecutionOrder::First;

    std::vector<engine::Ref<TEvent>> events;
    TResponse response;

    void OnEventRaised(EventArg<T> value) final { response.Invoke(value); }

private:
    void OnEnable() override {
        for (auto& e : events) {
            e->AddListener(this);
        }
    }
    void OnDisable() override {
        for (auto& e : events) {
            e->RemoveListener(this);
        }
    }
};

template <class TEvent, class TResponse>
class BaseCombinedEventListener<void, TEvent, TResponse> : public Core::BaseMono, public IEventListener<void> {
public:
    static constexpr int kExecutionOrder = Core::ExecutionOrder::First;

    std::vector<engine::Ref<TEvent>> events;
    TResponse response;

    void OnEventRaised() final { response.Invoke(); }

private:
    void OnEnable() override {
        for (auto& e : events) {
            e->AddListener(this);
        }
    }
    void OnDisable() override {
        for (auto& e : events) {
            e->RemoveListener(this);
        }
    }
};

} // namespace Sorvane::Events
