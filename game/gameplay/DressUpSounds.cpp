#include "game/gameplay/DressUpSounds.h"

namespace Dev::Scripts::GamePlay {

// The sound table and its players join here when they exist in the game; until then the effects are silent.
void PlayTap() {}
void PlayBlink() {}
void PlayBrush() {}
void PlayFlippage() {}

} // namespace Dev::Scripts::GamePlay
