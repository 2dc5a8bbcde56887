#pragma once
#include <cstdint>
#include <string>

namespace engine::sdk {

/// Error codes of the mediation SDK. Settings may name any number; those not listed here keep their number.
enum class MediationErrorCode : int32_t {
    Unspecified = -1,
    NotInitialized = -2,
    InvalidAdUnit = -3,
    AdNotReady = -4,
    AlreadyShowing = -5,
    DisplayFailed = -6,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    NoFill = 204,
};

/// The code's name ("NoFill"), or its number as text for a code without one.
std::string ToString(MediationErrorCode code);

/// A failed load or show.
struct MediationError {
    MediationErrorCode code = MediationErrorCode::Unspecified;
    std::string message;
    std::string adUnitIdentifier;

    std::string CodeName() const { return ToString(code); }
};

} // namespace engine::sdk
