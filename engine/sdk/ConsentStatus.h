#pragma once
#include <cstdint>

namespace engine::sdk {

/// The user's consent state as the consent module reports it.
enum class ConsentStatus : int32_t {
    Unknown = 0,
    NotRequired = 1,
    Required = 2,
    Obtained = 3,
};

/// The enumerator's name, e.g. "Required".
const char* ToString(ConsentStatus status);

} // namespace engine::sdk
