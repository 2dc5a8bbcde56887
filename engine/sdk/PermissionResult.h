#pragma once
#include <cstdint>

namespace engine::sdk {

/// The answer to a runtime-permission request.
enum class PermissionResult : int32_t {
    Granted = 0,
    Denied = 1,
};

const char* ToString(PermissionResult result);

} // namespace engine::sdk
