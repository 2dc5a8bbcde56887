#pragma once
#include <cstdint>
#include <string>

#include "engine/sdk/ConsentStatus.h"
#include "engine/sdk/NetworkReachability.h"
#include "engine/sdk/PermissionState.h"
#include "engine/sdk/RemoteFetchOutcome.h"

namespace engine::sdk {

/// How the simulated SDKs behave: what sdk.json sets, field for field (the JSON keys are the field names). The
/// defaults give a device online with every ad filling, ads that close by themselves after 2 seconds, and
/// services that answer. Latencies are unscaled engine seconds. SDKs read these at every operation, so a test
/// that changes a field changes the next answer.
struct SdkSettings {
    /// An app-open, interstitial or rewarded ad unit of the mediation SDK.
    struct FullScreenAd {
        /// Share of loads that fill, 0..1: 1 always, 0 never, between drawn from the SDKs' seeded random.
        double fillRate = 1.0;
        double loadLatency = 0.5;
        /// The error code of a load that does not fill (204: no fill).
        int32_t loadErrorCode = 204;
        /// A loaded ad fails when shown (and is used up).
        bool failToDisplay = false;
        /// Headless: seconds on screen before the ad closes itself; the window shows its close button then.
        double autoCloseSeconds = 2.0;
        /// Headless: the ad never closes by itself.
        bool neverClose = false;
        /// Rewarded: the player closes the ad before its end, so no reward.
        bool closeWithoutReward = false;
        /// Headless: the player clicks the ad once, right after it is displayed.
        bool click = false;
        /// Revenue of one impression, in US dollars.
        double revenue = 0.01;
        std::string rewardLabel = "reward";
        int32_t rewardAmount = 1;
    };
    /// A banner or medium-rectangle ad unit of the mediation SDK.
    struct ViewAd {
        double fillRate = 1.0;
        double loadLatency = 0.5;
        int32_t loadErrorCode = 204;
        /// The player clicks the ad once after its first impression.
        bool click = false;
        double revenue = 0.001;
    };
    struct Mediation {
        double initLatency = 0.2;
        /// Density-independent unit to pixel factor the SDK reports.
        double screenDensity = 3.0;
        /// Network name reported in the ad information.
        std::string networkName = "SimulatedNetwork";
        FullScreenAd appOpen{.revenue = 0.005};
        FullScreenAd interstitial{.revenue = 0.01};
        FullScreenAd rewarded{.revenue = 0.02};
        ViewAd banner{.revenue = 0.0005};
        ViewAd mrec{.revenue = 0.001};
    };
    /// The second network's interstitial units.
    struct NetworkInterstitial {
        double fillRate = 1.0;
        double loadLatency = 0.5;
        int32_t loadErrorCode = 3;
        std::string loadErrorMessage = "No fill.";
        bool failToDisplay = false;
        double autoCloseSeconds = 2.0;
        bool neverClose = false;
        bool click = false;
        /// Paid amount of one impression in micro-units of the currency.
        int64_t paidMicros = 2500;
        std::string currency = "USD";
    };
    struct SecondNetwork {
        double initLatency = 0.2;
        std::string networkName = "SimulatedNetwork";
        NetworkInterstitial interstitial;
    };
    struct Consent {
        double latency = 0.2;
        /// The status an update reports (unless a debug geography applies or consent was obtained in this run).
        ConsentStatus status = ConsentStatus::NotRequired;
        bool formAvailable = false;
        /// This device's hashed identifier: a debug geography in a request applies only when its list holds it.
        std::string deviceHashedId;
        /// Non-empty: the update, form load or form show fails with this message.
        std::string updateError;
        std::string formLoadError;
        std::string formShowError;
        /// The status after the user completes a form.
        ConsentStatus formResult = ConsentStatus::Obtained;
    };
    struct Analytics {
        double latency = 0.1;
        /// Dependency-check answer by number: 0 available, 7 unavailable for another reason.
        int32_t dependencyStatus = 0;
    };
    struct RemoteConfig {
        double latency = 0.5;
        /// The server's values (a JSON object); empty: remote_config.json in the data directory. A relative path
        /// is taken from the data directory.
        std::string file;
        RemoteFetchOutcome fetch = RemoteFetchOutcome::Success;
        /// How long a throttle lasts once the server throttles.
        double throttleSeconds = 3600;
    };
    /// Every runtime permission starts in `state`; asking one not granted gets `answerGranted`.
    struct Permissions {
        double latency = 0.5;
        PermissionState state = PermissionState::NotAsked;
        bool answerGranted = true;
    };
    struct Intents {
        /// Starting a system activity throws, as it does on a device without a matching screen.
        bool throwOnStart = false;
    };

    Mediation mediation;
    SecondNetwork secondNetwork;
    Consent consent;
    Analytics analytics;
    RemoteConfig remoteConfig;
    Permissions permissions;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    Intents intents;
};

} // namespace engine::sdk
