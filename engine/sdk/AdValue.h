#pragma once
#include <cstdint>
#include <string>

namespace engine::sdk {

/// What one impression of the second network earned.
struct AdValue {
    /// In millionths of the currency unit.
    int64_t valueMicros = 0;
    /// ISO 4217 code, e.g. "USD".
    std::string currencyCode;
    /// How sure the network is of the value: 0 unknown, 1 estimated, 2 publisher-provided, 3 precise.
    int32_t precision = 1;
};

} // namespace engine::sdk
