#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/pattern/MonoSingleton.h"
#include "game/sound/AudioSfx.h"

namespace Dev::Scripts::Controller {
class SoundManager;
}

namespace Sorvane::Scripts::Sound {

/// The background-music player. It publishes its sound table to the whole game when it is created.
class SoundBG : public Root::Scripts::Pattern::MonoSingleton<SoundBG> {
public:
    engine::Ref<Dev::Scripts::Controller::SoundManager> soundManager;
    engine::Ref<engine::AudioSource> audioSource;

    /// Replaces the music with `audioClip` and starts it from the beginning (the same clip restarts);
    /// looping is the source's own setting.
    void PlayAudio(const Dev::Scripts::Controller::AudioSfx& audioClip);

protected:
    /// Keeps the object across scene loads and publishes the table; does not register the instance.
    void OnCreate() override;
};

} // namespace Sorvane::Scripts::Sound
