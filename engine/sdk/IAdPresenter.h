#pragma once
#include <cstdint>

namespace engine::sdk {

class AdDisplay;
struct AdPresentation;

/// Shows full-screen ads: headless a timer, in the window a placeholder with a close button. It answers through
/// the display's Click, CompleteReward and Close with the presentation's id.
class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    /// The ad is on screen from now on.
    virtual void Present(const AdPresentation& ad, AdDisplay& display) = 0;
    /// The ad left the screen (by Close from anyone); a drawing presenter stops drawing it.
    virtual void Dismissed(uint64_t /*id*/) {}
};

} // namespace engine::sdk
