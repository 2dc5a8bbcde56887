#pragma once
#include "engine/sdk/IAdPresenter.h"

namespace engine {

class AdPlaceholders;

/// Shows full-screen ads as the window's placeholder (AdPlaceholders): the player closes them, and a rewarded
/// ad rewards only when its countdown ends.
class AdPlaceholderPresenter : public sdk::IAdPresenter {
public:
    explicit AdPlaceholderPresenter(AdPlaceholders& placeholders) : placeholders_(placeholders) {}
    void Present(const sdk::AdPresentation& ad, sdk::AdDisplay& display) override;
    void Dismissed(uint64_t id) override;

private:
    AdPlaceholders& placeholders_;
};

} // namespace engine
