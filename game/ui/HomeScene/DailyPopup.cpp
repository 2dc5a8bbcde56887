/*
 * Requests an interstitial, then closes without waiting for an ad result.
 */
#include "game/ui/HomeScene/DailyPopup.h"

#include "game/ui/SceneRequests.h"

namespace Dev::Scripts::UI::HomeScene {

void DailyPopup::Exit() {
    RequestInterstitial();
    Close();
}

} // namespace Dev::Scripts::UI::HomeScene
