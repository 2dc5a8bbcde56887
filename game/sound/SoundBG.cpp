/*
 * Publishes this object's sound table as the one SoundManager hands out, and plays sounds by
 * loading each entry's clip and volume into one shared source.
 */
#include "game/sound/SoundBG.h"

#include "engine/core/Engine.h"
#include "game/sound/SoundManager.h"

namespace Sorvane::Scripts::Sound {

void SoundBG::OnCreate() {
    engine::KeepAlive(GetGameObject());
    Dev::Scripts::Controller::SoundManager::SetInstance(soundManager.Get());
}

void SoundBG::PlayAudio(const Dev::Scripts::Controller::AudioSfx& audioClip) {
    audioSource->SetClip(audioClip.audio.Get());
    audioSource->SetVolume(audioClip.volume);
    audioSource->Play();
}

} // namespace Sorvane::Scripts::Sound
