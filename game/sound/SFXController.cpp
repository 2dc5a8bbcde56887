/*
 * Plays sound entries on one shared source; the list overload picks an entry and passes it to the
 * single-entry one.
 */
#include "game/sound/SFXController.h"

#include "engine/base/Random.h"
#include "engine/core/Engine.h"

namespace Dev::Scripts::Controller {

void SFXController::OnCreate() {
    engine::KeepAlive(GetGameObject());
}

void SFXController::PlayAudioOneShot(const AudioSfx& audio) {
    mainAudio->PlayOneShot(audio.audio.Get(), audio.volume);
}

void SFXController::PlayAudioOneShot(const std::vector<AudioSfx>& audioClips) {
    if (audioClips.empty()) {
        return;
    }
    // The upper bound is exclusive: three entries give index 0, 1 or 2.
    int32_t index = engine::Engine::Current().GetRandom().Range(0, static_cast<int32_t>(audioClips.size()));
    PlayAudioOneShot(audioClips[static_cast<size_t>(index)]);
}

} // namespace Dev::Scripts::Controller
