#pragma once
#include "engine/core/Ref.h"

namespace Sorvane::Variables {

/// Marker of every reference kind.
class IReference {
public:
    virtual ~IReference() = default;
};

/// Empty base of every reference (`BaseReference` in its non-generic form).
class BaseReferenceBase : public IReference {};

template <class TType, class TVariable> class IReferenceOf : public IReference {
public:
    virtual TType Value() const = 0;
    virtual void SetValue(TType value) = 0;
};

/// A field that holds either a constant or a variable asset.
template <class TType, class TVariable> class BaseReference : public BaseReferenceBase {
public:
    bool useVariable = false;
    TType constantValue{};
    engine::Ref<TVariable> variable;

    /// With `useVariable` and no variable, reading fails: there is no fall-back to the constant.
    TType Value() const { return useVariable ? variable->Value() : constantValue; }
    void SetValue(TType value) {
        if (useVariable) {
            variable->SetValue(value);
        } else {
            constantValue = value;
        }
    }
};

} // namespace Sorvane::Variables
