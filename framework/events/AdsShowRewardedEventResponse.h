#pragma once
#include "framework/events/AdsShowRewardedData.h"
#include "framework/events/BaseEventResponse.h"

namespace Sorvane::Events {

/// Authored reaction to a AdsShowRewardedEvent, with the raised value.
class AdsShowRewardedEventResponse : public BaseEventResponse<AdsShowRewardedData> {};

} // namespace Sorvane::Events
