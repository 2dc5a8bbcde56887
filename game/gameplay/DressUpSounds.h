#pragma once

namespace Dev::Scripts::GamePlay {

// The dress-up's sound effects, one entry of the sound table each, played once on the effect player.
void PlayTap();
void PlayBlink();
void PlayBrush();
void PlayFlippage();

} // namespace Dev::Scripts::GamePlay
