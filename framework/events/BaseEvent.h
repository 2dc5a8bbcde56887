#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "framework/core/BaseSO.h"
#include "framework/events/IEvent.h"
#include "framework/events/IEventListener.h"

namespace Sorvane::Events {

namespace detail {

/// Registered listeners, in order of registration, raised from the last to the first.
///
/// A raise visits the positions below the count it took at its start. So that those positions never
/// move, a removal during a raise leaves a hole that is compacted when the outermost raise ends: no
/// listener is called twice and no read goes past the end, and a listener removed before the walk
/// reaches it is not called. Listeners added during a raise land above the count and wait for the next.
template <class L> class ListenerList {
public:
    bool Contains(const L* listener) const {
        return listener && std::find(items_.begin(), items_.end(), listener) != items_.end();
    }
    void Add(L* listener) {
        if (listener && !Contains(listener)) {
            items_.push_back(listener);
        }
    }
    void Remove(const L* listener) {
        auto it = listener ? std::find(items_.begin(), items_.end(), listener) : items_.end();
        if (it == items_.end()) {
            return;
        }
        if (raising_ > 0) {
            *it = nullptr;
            holes_ = true;
        } else {
            items_.erase(it);
        }
    }
    void Clear() {
        if (raising_ > 0) {
            std::fill(items_.begin(), items_.end(), nullptr);
            holes_ = true;
        } else {
            items_.clear();
        }
    }
    /// Calls `call(listener)` from the last registered to the first. No guard against re-entry: an inner
    /// raise runs to its end before the outer walk goes on. A failure ends the raise and propagates.
    template <class Fn> void Raise(Fn&& call) {
        ++raising_;
        struct Done {
            ListenerList& self;
            ~Done() {
                if (--self.raising_ == 0 && self.holes_) {
                    self.items_.erase(std::remove(self.items_.begin(), self.items_.end(), nullptr), self.items_.end());
                    self.holes_ = false;
                }
            }
        } done{*this};
        for (size_t i = items_.size(); i-- > 0;) {
            if (L* listener = items_[i]) {
                call(*listener);
            }
        }
    }

private:
    std::vector<L*> items_;
    int raising_ = 0;
    bool holes_ = false;
};

} // namespace detail

/// Event asset carrying one value; `BaseEvent<>` is the parameterless event. Listeners register while
/// they are enabled (at most once each) and are called from the last registered to the first.
template <class T = void> class BaseEvent : public Core::BaseSO, public IEvent<T> {
public:
    /// Every listener of the raise gets this value (the same object, for values passed by reference).
    void Raise(T value) final {
        listeners.Raise([&value](IEventListener<T>& listener) { listener.OnEventRaised(value); });
    }
    /// Appends the listener unless it is already registered.
    void AddListener(IEventListener<T>* listener) final { listeners.Add(listener); }
    void RemoveListener(IEventListener<T>* listener) final { listeners.Remove(listener); }
    void RemoveAll() final { listeners.Clear(); }

private:
    /// Not saved with the asset: every run starts with none.
    detail::ListenerList<IEventListener<T>> listeners;
};

template <> class BaseEvent<void> : public Core::BaseSO, public IEvent<void> {
public:
    void Raise() final {
        listeners.Raise([](IEventListener<void>& listener) { listener.OnEventRaised(); });
    }
    /// Appends the listener unless it is already registered.
    void AddListener(IEventListener<void>* listener) final { listeners.Add(listener); }
    void RemoveListener(IEventListener<void>* listener) final { listeners.Remove(listener); }
    void RemoveAll() final { listeners.Clear(); }

private:
    /// Not saved with the asset: every run starts with none.
    detail::ListenerList<IEventListener<void>> listeners;
};

} // namespace Sorvane::Events
