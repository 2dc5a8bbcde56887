#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/sdk/ConsentForm.h"

namespace Dev::Scripts::AdsLib {

/// Asks the second ad network's consent module for the user's consent information at the first frame and
/// shows the consent form while consent is required. Errors are logged and end the flow; ads do not wait for it.
class GDPRScript : public engine::Behaviour {
public:
    static constexpr const char* DefaultTestDeviceHashedId = "5A1C0E8F3B9D4E27A6F0C2B7D8E91F34";

    /// The hashed identifier of the test device the EEA debug geography applies to.
    std::string testDeviceHashedId = DefaultTestDeviceHashedId;
    /// The consent form last loaded, or none.
    std::optional<engine::sdk::ConsentForm> _consentForm;

    /// Loads a form and shows it when consent is required; after the user completes it, loads the next one
    /// (shown only while consent is still required).
    void LoadConsentForm();

    void OnStart() override;
};

} // namespace Dev::Scripts::AdsLib
