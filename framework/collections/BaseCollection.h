#pragma once
#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/Exception.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/core/BaseSO.h"

namespace Sorvane::Collections {

namespace detail {
/// The type an element refers to: `Ref<U>` and `U*` name U.
template <class T> struct ElementType { using type = T; };
template <class U> struct ElementType<engine::Ref<U>> { using type = U; };
template <class U> struct ElementType<U*> { using type = U; };
} // namespace detail

/// A data asset holding an ordered list that components fill and read at run time. With `clearOnPlay`
/// every load starts it empty.
template <class T> class BaseCollection : public Core::BaseSO {
public:
    using value_type = T;

    /// Authored: empty the list whenever the asset is loaded.
    bool clearOnPlay = true;
    /// Authored and run-time content, in insertion order.
    std::vector<T> list;

    T& operator[](int32_t index) { return list.at(CheckedIndex_(index, list.size())); }
    const T& operator[](int32_t index) const { return list.at(CheckedIndex_(index, list.size())); }
    std::vector<T>& List() { return list; }
    const std::vector<T>& List() const { return list; }
    /// The type of the elements (what a handle or pointer element refers to).
    static const std::type_info& Type() { return typeid(typename detail::ElementType<T>::type); }
    int32_t Count() const { return static_cast<int32_t>(list.size()); }

    /// Appends without a duplicate check.
    void Add(const T& obj) { list.push_back(obj); }
    /// Removes the first occurrence, if any.
    void Remove(const T& obj) {
        auto it = std::find(list.begin(), list.end(), obj);
        if (it != list.end()) {
            list.erase(it);
        }
    }
    void Clear() { list.clear(); }
    bool Contains(const T& value) const { return std::find(list.begin(), list.end(), value) != list.end(); }
    /// First position, or -1.
    int32_t IndexOf(const T& value) const {
        auto it = std::find(list.begin(), list.end(), value);
        return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
    }
    void RemoveAt(int32_t index) { list.erase(list.begin() + CheckedIndex_(index, list.size())); }
    void Insert(int32_t index, const T& value) {
        list.insert(list.begin() + CheckedIndex_(index, list.size() + 1), value);
    }

    auto begin() { return list.begin(); }
    auto end() { return list.end(); }
    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }
    std::vector<T> ToArray() const { return list; }
    /// "Collection<" + the element type's full name + ">(" + Count + ")".
    std::string ToString() const {
        return "Collection<" + engine::DottedTypeName(Type()) + ">(" + std::to_string(Count()) + ")";
    }

    void OnAfterLoad() override {
        if (clearOnPlay) {
            Clear();
        }
    }
    void OnBeforeSave() override {}

private:
    static size_t CheckedIndex_(int32_t index, size_t limit) {
        if (index < 0 || static_cast<size_t>(index) >= limit) {
            throw engine::ArgumentOutOfRangeException("Index was out of range. Must be non-negative and less than "
                                                      "the size of the collection. (Parameter 'index')");
        }
        return static_cast<size_t>(index);
    }
};

} // namespace Sorvane::Collections
