#pragma once
#include <cstdint>

namespace engine::sdk {

/// The analytics SDK's dependency-check answer.
enum class AnalyticsDependencyStatus : int32_t {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

/// The enumerator's name, e.g. "UnavailableOther"; "Unknown" for a number outside the list.
const char* ToString(AnalyticsDependencyStatus status);

} // namespace engine::sdk
