#pragma once
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace Dev::Scripts::UI::HomeScene {

class DailyRewardManager;

/// One day of the daily-reward cycle: its coin value and one of three looks.
class DailyRewardButton : public engine::Behaviour {
public:
    enum State : int32_t { Claimed = 0, Claimable = 1, Locked = 2 };

    engine::Ref<engine::Button> button;
    engine::Ref<engine::TextLabel> valueTxt;
    /// The claimable look, and the claimed mark.
    engine::Ref<engine::GameObject> active;
    engine::Ref<engine::GameObject> claimed;
    /// Optional: the coin amount's look and the catalogue item's look; the card shows one of them.
    engine::Ref<engine::GameObject> coinLook;
    engine::Ref<engine::GameObject> itemLook;
    /// Found among the parents on the first frame.
    engine::Ref<DailyRewardManager> manager;

    void OnStart() override;
    /// `type`: 0 claimed, 1 claimable, 2 locked.
    void Setup(int32_t value, int32_t type);
    /// Shows the item's look instead of the coins (when the card has both).
    void ShowItem(bool item);
    /// The button's click: not interactable any more, then the manager's claim for today.
    void Claim();
};

} // namespace Dev::Scripts::UI::HomeScene
