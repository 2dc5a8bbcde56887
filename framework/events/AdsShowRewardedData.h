#pragma once
#include <functional>

namespace Sorvane::Events {

/// A rewarded-advertisement request, carried by AdsShowRewardedEvent.
class AdsShowRewardedData {
public:
    std::function<void()> OnAvailable;
    std::function<void()> OnNotAvailable;
    std::function<void()> OnCompleted;
    std::function<void()> OnClosed;
};

} // namespace Sorvane::Events
