#pragma once
#include <cstdint>

namespace engine::sdk {

/// Where a runtime permission stands: never asked, granted, or refused by the user.
enum class PermissionState : int32_t {
    NotAsked = 0,
    Granted = 1,
    Denied = 2,
};

const char* ToString(PermissionState state);

} // namespace engine::sdk
