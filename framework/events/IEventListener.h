#pragma once
#include <type_traits>

namespace Sorvane::Events {

/// How a raised value reaches listeners and responses: small plain values by copy, the rest by reference
/// to the one value of the raise, which every listener of that raise shares.
template <class T>
using EventArg = std::conditional_t<std::is_trivially_copyable_v<T> && sizeof(T) <= 2 * sizeof(void*), T, const T&>;

/// A listener of a one-value event; `IEventListener<>` is the parameterless form.
template <class T = void> class IEventListener {
public:
    virtual ~IEventListener() = default;
    virtual void OnEventRaised(EventArg<T> value) = 0;
};

template <> class IEventListener<void> {
public:
    virtual ~IEventListener() = default;
    virtual void OnEventRaised() = 0;
};

} // namespace Sorvane::Events
