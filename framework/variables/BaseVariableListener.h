#pragma once
#include "framework/events/BaseEventListener.h"

namespace Sorvane::Variables {

/// An event listener on a variable; with `setOnEnable` it also passes the current value on when enabled.
template <class T, class TEvent, class TResponse>
class BaseVariableListener : public Sorvane::Events::BaseEventListener<T, TEvent, TResponse> {
public:
    bool setOnEnable = false;

protected:
    void OnEnable() override {
        Sorvane::Events::BaseEventListener<T, TEvent, TResponse>::OnEnable();
        if (setOnEnable) {
            this->OnEventRaised(this->event->Value());
        }
    }
};

} // namespace Sorvane::Variables
