#include "game/sound/Vibration.h"

#include "services/ads/GameData.h"

namespace Dev::Scripts::Controller {

// Kept in the ad-side preference "Vibrate", the one stored vibration switch of the game.
bool Vibration::Allowed() {
    return Full_Ads::GameData::Vibrate();
}

void Vibration::SetAllowed(bool allowed) {
    if (Allowed() != allowed) {
        Full_Ads::GameData::SetVibrate(allowed);
    }
}

bool Vibration::Request() {
    return Allowed();
}

} // namespace Dev::Scripts::Controller
