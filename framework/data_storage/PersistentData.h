#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Exception.h"
#include "engine/core/Object.h"
#include "framework/data_storage/IDataPersistent.h"
#include "framework/data_storage/PersistentValue.h"

namespace Sorvane::DataStorage {

namespace detail {
/// The standard conversions between the primitive kinds (truth values, integers, floats, text, enumeration
/// numbers). Throws InvalidCastException, FormatException or OverflowException as the runtime does.
bool ToBool(const PersistentValue& v);
int32_t ToInt32(const PersistentValue& v);
int64_t ToInt64(const PersistentValue& v);
float ToFloat(const PersistentValue& v);
double ToDouble(const PersistentValue& v);
std::string ToText(const PersistentValue& v);
[[noreturn]] void InvalidCast(const PersistentValue& from, const char* to);
} // namespace detail

/// A map node of the store: keys to values, in insertion order (enumeration order is observable).
template <class K, class V> class AbstractPersistentData {
public:
    using Entry = std::pair<K, V>;
    virtual ~AbstractPersistentData() = default;

    bool TryGetValue(const K& key, V& value) const {
        if (const V* v = Find(key)) {
            value = *v;
            return true;
        }
        value = V{};
        return false;
    }
    template <class T> bool TryGet(const K& key, T& value) const {
        if (const V* v = Find(key)) {
            value = To<T>(*v, T{});
            return true;
        }
        value = T{};
        return false;
    }
    template <class T> T Get(const K& key, T defaultValue) const {
        const V* v = Find(key);
        return v ? To<T>(*v, std::move(defaultValue)) : defaultValue;
    }
    void Set(const K& key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
        } else {
            data_.emplace_back(key, std::move(value));
        }
    }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
    void Remove(const K& key) {
        for (auto it = data_.begin(); it != data_.end(); ++it) {
            if (it->first == key) {
                data_.erase(it);
                return;
            }
        }
    }
    void Clear() { data_.clear(); }
    size_t Count() const { return data_.size(); }
    auto begin() const { return data_.begin(); }
    auto end() const { return data_.end(); }

    /// The conversion of a stored value to T used by every typed read.
    template <class T> static T To(const V& input, T defaultValue);

protected:
    const V* Find(const K& key) const {
        for (auto& e : data_) {
            if (e.first == key) {
                return &e.second;
            }
        }
        return nullptr;
    }
    V* Find(const K& key) { return const_cast<V*>(static_cast<const AbstractPersistentData*>(this)->Find(key)); }

    std::vector<Entry> data_;
};

/// A node of the store: text keys to values of any storable kind; nested nodes make it a tree.
class PersistentData : public AbstractPersistentData<std::string, PersistentValue> {
public:
    /// Refuses a value of a kind the data file cannot carry (an engine vector or colour, any other unwritable
    /// kind): logs an error naming the key and the kind and throws SerializationException. The value never
    /// enters the tree, so it cannot make later saves fail.
    void Set(const std::string& key, PersistentValue value);
    /// Whether the data file can carry the value.
    static bool IsWritable(const PersistentValue& value);

    /// Present: the stored value converted; absent: a new T stored under the key and returned.
    template <class T> T GetOrCreate(const std::string& key);
    void Load(IDataPersistent& target, bool root);
    void Store(IDataPersistent& target, bool root);
    /// Replaces the child under `key` with a new node filled by the target.
    void Store(const std::string& key, IDataPersistent& target);
    void Load(const std::string& key, IDataPersistent& target);
    /// Removes every leaf value of the sub-tree and keeps its nodes.
    void ClearMaintainChildren();
};

/// Stores a value of any supported kind: the storable kinds as themselves, enumerations with their
/// identity, engine objects and other kinds as values that cannot be written.
template <class T> PersistentValue MakeValue(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return EnumValue{engine::DottedTypeName<T>(), static_cast<int32_t>(value)};
    } else if constexpr (std::is_same_v<T, const char*> || std::is_array_v<T>) {
        return std::string(value);
    } else if constexpr (std::is_constructible_v<PersistentValue, T> && !std::is_pointer_v<T>) {
        return PersistentValue(value);
    } else {
        return UnwritableValue{engine::DottedTypeName<T>(), std::any(value)};
    }
}

template <class K, class V> template <class T> T AbstractPersistentData<K, V>::To(const V& input, T defaultValue) {
    (void)defaultValue;
    if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(detail::ToInt32(input));
    } else if constexpr (std::is_same_v<T, bool>) {
        return detail::ToBool(input);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return detail::ToInt32(input);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return detail::ToInt64(input);
    } else if constexpr (std::is_same_v<T, float>) {
        return detail::ToFloat(input);
    } else if constexpr (std::is_same_v<T, double>) {
        return detail::ToDouble(input);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return detail::ToText(input);
    } else if constexpr (std::is_same_v<T, PersistentDataPtr>) {
        if (auto* node = std::get_if<PersistentDataPtr>(&input)) {
            return *node;
        }
        if (std::holds_alternative<std::monostate>(input)) {
            return nullptr;
        }
        detail::InvalidCast(input, "Sorvane.DataStorage.PersistentData");
    } else if constexpr (std::is_constructible_v<PersistentValue, T>) {
        // Records and engine values convert only from a value of the same kind.
        if (auto* same = std::get_if<T>(&input)) {
            return *same;
        }
        detail::InvalidCast(input, engine::DottedTypeName<T>().c_str());
    } else {
        if (auto* u = std::get_if<UnwritableValue>(&input)) {
            if (auto* same = std::any_cast<T>(&u->value)) {
                return *same;
            }
        }
        detail::InvalidCast(input, engine::DottedTypeName<T>().c_str());
    }
}

template <class T> T PersistentData::GetOrCreate(const std::string& key) {
    if (ContainsKey(key)) {
        return Get<T>(key, T{});
    }
    if constexpr (std::is_same_v<T, PersistentDataPtr>) {
        auto node = std::make_shared<PersistentData>();
        Set(key, node);
        return node;
    } else {
        T fresh{};
        Set(key, MakeValue(fresh));
        return fresh;
    }
}

} // namespace Sorvane::DataStorage
