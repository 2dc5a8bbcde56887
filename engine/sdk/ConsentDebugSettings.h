#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine::sdk {

/// Where a test device pretends to be, for trying the consent flow.
enum class DebugGeography : int32_t {
    Disabled = 0,
    EEA = 1,
    NotEEA = 2,
};

/// Debug settings of a consent request; they apply only on the test devices listed.
struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

} // namespace engine::sdk
