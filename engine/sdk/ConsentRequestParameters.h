#pragma once
#include "engine/sdk/ConsentDebugSettings.h"

namespace engine::sdk {

/// What a consent-information update sends.
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};

} // namespace engine::sdk
