#pragma once

namespace Sorvane::Variables {

/// A shared value with a getter and a setter.
template <class T> class IVariable {
public:
    virtual ~IVariable() = default;
    virtual T Value() const = 0;
    virtual void SetValue(T value) = 0;
};

} // namespace Sorvane::Variables
