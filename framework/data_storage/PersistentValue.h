#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/base/Math.h"
#include "engine/core/Object.h"
#include "framework/data_type/SVector2.h"
#include "framework/data_type/SVector3.h"
#include "framework/data_type/ShortDouble.h"

namespace Sorvane::DataStorage {

class PersistentData;
using PersistentDataPtr = std::shared_ptr<PersistentData>;

/// An enumeration value as stored: the enumeration's identity and its number.
struct EnumValue {
    std::string typeName;
    int32_t value = 0;
    friend bool operator==(const EnumValue&, const EnumValue&) = default;
};

/// A value of a kind the data file cannot carry (engine vectors, colours, object references...):
/// it can sit in a node in memory, but every save fails while it is there.
struct UnwritableValue {
    std::string typeName;
    std::any value;
};

/// What a store node holds: the storable kinds, a nested node (by reference), an empty reference,
/// and the kinds that live only in memory.
using PersistentValue =
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, EnumValue,
                 Sorvane::DataType::ShortDouble, Sorvane::DataType::SVector2, Sorvane::DataType::SVector3,
                 PersistentDataPtr, engine::Vector2, engine::Vector3, engine::Color, UnwritableValue>;

/// The dotted name of a stored value's kind, for messages.
std::string KindName(const PersistentValue& v);

} // namespace Sorvane::DataStorage
