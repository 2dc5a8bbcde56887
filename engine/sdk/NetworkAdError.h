#pragma once
#include <cstdint>
#include <string>

namespace engine::sdk {

/// An error of the second ad network (failed load or failed full-screen show).
struct NetworkAdError {
    int32_t code = 0;
    std::string message;
    std::string domain = "engine.sdk.second-network";

    /// "Code: 3, Message: No fill."
    std::string ToString() const { return "Code: " + std::to_string(code) + ", Message: " + message; }
};

} // namespace engine::sdk
