#pragma once
#include "engine/core/CallbackList.h"
#include "engine/sdk/AdValue.h"
#include "engine/sdk/NetworkAdError.h"

namespace engine::sdk {

/// Notifications of one second-network interstitial, delivered on the main thread from the frame loop.
struct NetworkInterstitialEvents {
    CallbackList<const AdValue&> paid;
    CallbackList<> impressionRecorded;
    CallbackList<> clicked;
    CallbackList<> fullScreenOpened;
    CallbackList<> fullScreenClosed;
    CallbackList<const NetworkAdError&> fullScreenFailed;
};

} // namespace engine::sdk
