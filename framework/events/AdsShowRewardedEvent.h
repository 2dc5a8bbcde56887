#pragma once
#include "framework/events/AdsShowRewardedData.h"
#include "framework/events/BaseEvent.h"

namespace Sorvane::Events {

/// Event asset carrying a rewarded-advertisement request (asset menu "Event/Ads Request Show Rewarded Event").
class AdsShowRewardedEvent : public BaseEvent<AdsShowRewardedData> {};

} // namespace Sorvane::Events
