/*
 * Separates raising an event from registering raw-pointer listeners for it, with or without a
 * value.
 */
#pragma once
#include "framework/events/IEventListener.h"

namespace Sorvane::Events {

/// A one-value event; `IEvent<>` is the parameterless form.
template <class T = void> class IEvent {
public:
    virtual ~IEvent() = default;
    virtual void Raise(T value) = 0;
    virtual void AddListener(IEventListener<T>* listener) = 0;
    virtual void RemoveListener(IEventListener<T>* listener) = 0;
    virtual void RemoveAll() = 0;
};

// A parameter of type void cannot be named, so the primary template's Raise would not compile for
// void.
template <> class IEvent<void> {
public:
    virtual ~IEvent() = default;
    virtual void Raise() = 0;
    virtual void AddListener(IEventListener<void>* listener) = 0;
    virtual void RemoveListener(IEventListener<void>* listener) = 0;
    virtual void RemoveAll() = 0;
};

} // namespace Sorvane::Events
