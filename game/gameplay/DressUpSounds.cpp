/*
 * Gives each effect a function that picks one entry of the shared sound table and plays it once
 * through the effect player.
 */
#include "game/gameplay/DressUpSounds.h"

#include "game/sound/SFXController.h"
#include "game/sound/SoundManager.h"

namespace Dev::Scripts::GamePlay {

namespace {
using Dev::Scripts::Controller::SFXController;
using Dev::Scripts::Controller::SoundManager;

// A request while no sound table is published plays nothing.
template <class Pick> void Play(Pick pick) {
    SoundManager* table = SoundManager::Instance();
    // The player is looked up after the table, and the pick runs when both exist, so it never
    // reads through a null table.
    SFXController* player = table ? SFXController::Instance() : nullptr;
    if (player) {
        player->PlayAudioOneShot(pick(*table));
    }
}
} // namespace

void PlayTap() {
    // Returning auto& hands over the table's own entry, not a copy.
    Play([](SoundManager & t) -> auto& { return t.Tap; });
}
void PlayBlink() {
    Play([](SoundManager & t) -> auto& { return t.Blink; });
}
void PlayBrush() {
    Play([](SoundManager & t) -> auto& { return t.Brush1; });
}
void PlayFlippage() {
    Play([](SoundManager & t) -> auto& { return t.Flippage; });
}

} // namespace Dev::Scripts::GamePlay
