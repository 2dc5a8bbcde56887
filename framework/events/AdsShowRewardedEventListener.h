#pragma once
#include "framework/events/AdsShowRewardedData.h"
#include "framework/events/AdsShowRewardedEvent.h"
#include "framework/events/AdsShowRewardedEventResponse.h"
#include "framework/events/BaseEventListener.h"

namespace Sorvane::Events {

/// Forwards each raise of its AdsShowRewardedEvent to its response while enabled.
class AdsShowRewardedEventListener
    : public BaseEventListener<AdsShowRewardedData, AdsShowRewardedEvent, AdsShowRewardedEventResponse> {};

} // namespace Sorvane::Events
