#pragma once
#include <string>

namespace Sorvane::Attributes {

/// Authoring marker of a text field that holds a generated unique identifier; no run-time behaviour.
struct GUIDAttribute {
    std::string prefix;

    GUIDAttribute() = default;
    explicit GUIDAttribute(std::string prefix_) : prefix(std::move(prefix_)) {}
};

} // namespace Sorvane::Attributes
