#pragma once
#include <cstdint>
#include <string>

namespace engine::sdk {

/// A failed consent update, form load or form show.
struct ConsentError {
    int32_t errorCode = 0;
    std::string message;

    std::string ToString() const { return "Consent error " + std::to_string(errorCode) + ": " + message; }
};

} // namespace engine::sdk
