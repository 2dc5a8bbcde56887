/*
 * Paints one day's card from the value and state its manager passes in, and sends a click back to
 * that manager. A successful claim repaints the cards through Setup.
 */
#include "game/ui/HomeScene/DailyRewardButton.h"

#include <string>

#include "game/ui/HomeScene/DailyRewardManager.h"

namespace Dev::Scripts::UI::HomeScene {

void DailyRewardButton::OnStart() {
    manager = GetGameObject().GetComponentInParent<DailyRewardManager>();
}

void DailyRewardButton::Setup(int32_t value, int32_t type) {
    valueTxt->SetText(std::to_string(value));
    // Everything is cleared first so that a repaint keeps nothing of the former state. Locked (2)
    // matches neither branch below and stays as these lines leave it.
    button->SetInteractable(false);
    active->SetActive(false);
    claimed->SetActive(false);
    if (type == Claimable) {
        button->SetInteractable(true);
        active->SetActive(true);
    } else if (type == Claimed) {
        claimed->SetActive(true);
    }
}

void DailyRewardButton::ShowItem(bool item) {
    if (coinLook && itemLook) {
        coinLook->SetActive(!item);
        itemLook->SetActive(item);
    }
}

void DailyRewardButton::Claim() {
    // Disabled before the call, because a successful claim runs Setup on this card again and that
    // later result has to stand.
    button->SetInteractable(false);
    manager->ClaimReward(GetTransform(), 0);
}

} // namespace Dev::Scripts::UI::HomeScene
