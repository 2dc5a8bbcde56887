#pragma once
#include <string>
#include <type_traits>

#include "engine/base/Format.h"
#include "framework/data_storage/GameData.h"
#include "framework/events/BaseEvent.h"
#include "framework/variables/IVariable.h"

namespace Sorvane::Variables {

/// A variable asset: shared state that is also the event of its own value. A savable variable keeps its
/// value in the data file under its id; every write of one saves the whole file, and every write raises
/// when `isRaiseEvent` is set, also when the value is unchanged.
template <class T> class BaseVariable : public Sorvane::Events::BaseEvent<T>, public IVariable<T> {
public:
    T initializeValue{};
    bool isSavable = false;
    bool isRaiseEvent = false;
    /// The value of a non-savable variable; not saved with the asset.
    T runtimeValue{};

    T Value() const final {
        if (isSavable) {
            return DataStorage::GameData::Get<T>(this->id, initializeValue);
        }
        return runtimeValue;
    }
    void SetValue(T value) final {
        if (isSavable) {
            DataStorage::GameData::Set<T>(this->id, value);
            DataStorage::GameData::Save(); // a failure ends the write here: no raise
        } else {
            runtimeValue = value;
        }
        if (isRaiseEvent) {
            this->Raise(value);
        }
    }
    /// The text of the current value.
    std::string ToString() const {
        T v = Value();
        if constexpr (std::is_same_v<T, engine::Vector3>) {
            return engine::Format("({0:F2}, {1:F2}, {2:F2})", v.x, v.y, v.z);
        } else if constexpr (std::is_constructible_v<engine::FormatArg, const T&>) {
            return engine::ToText(v);
        } else {
            return engine::DottedTypeName<T>();
        }
    }

    void OnAfterLoad() override { runtimeValue = initializeValue; }
    void OnBeforeSave() override {}
};

} // namespace Sorvane::Variables
