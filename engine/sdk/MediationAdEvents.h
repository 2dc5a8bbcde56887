#pragma once
#include "engine/core/CallbackList.h"
#include "engine/sdk/MediationAdInfo.h"
#include "engine/sdk/MediationError.h"
#include "engine/sdk/MediationReward.h"

namespace engine::sdk {

/// The notifications of one ad format, delivered on the main thread from the frame loop. Banners and medium
/// rectangles use loaded, loadFailed, clicked and revenuePaid; rewardReceived is for rewarded ads only.
struct MediationAdEvents {
    CallbackList<const MediationAdInfo&> loaded;
    CallbackList<const MediationError&> loadFailed;
    CallbackList<const MediationAdInfo&> displayed;
    CallbackList<const MediationError&> displayFailed;
    CallbackList<const MediationAdInfo&> clicked;
    /// The full-screen ad closed.
    CallbackList<const MediationAdInfo&> hidden;
    CallbackList<const MediationReward&> rewardReceived;
    CallbackList<const MediationAdInfo&> revenuePaid;
};

} // namespace engine::sdk
