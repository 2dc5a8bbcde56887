#pragma once
#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Exception.h"

namespace Sorvane::Events {

/// A map from text to any value that enumerates in insertion order (the value of DictionaryEvent;
/// analytics records are built entry by entry and read in that order).
class ObjectDictionary {
public:
    using Entry = std::pair<std::string, std::any>;

    /// Adds a new key; an existing key is an ArgumentException, as a dictionary's Add.
    void Add(std::string key, std::any value) {
        if (ContainsKey(key)) {
            throw engine::ArgumentException("An item with the same key has already been added. Key: " + key);
        }
        entries_.emplace_back(std::move(key), std::move(value));
    }
    /// Adds or replaces; a replaced key keeps its place.
    void Set(std::string key, std::any value) {
        if (std::any* found = Find(key)) {
            *found = std::move(value);
        } else {
            entries_.emplace_back(std::move(key), std::move(value));
        }
    }
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    /// The value under `key`, or nullptr.
    const std::any* Find(std::string_view key) const {
        for (const Entry& e : entries_) {
            if (e.first == key) {
                return &e.second;
            }
        }
        return nullptr;
    }
    std::any* Find(std::string_view key) {
        return const_cast<std::any*>(static_cast<const ObjectDictionary*>(this)->Find(key));
    }
    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

} // namespace Sorvane::Events
