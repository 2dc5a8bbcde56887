#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/pattern/MonoSingleton.h"
#include "game/sound/AudioSfx.h"

namespace Dev::Scripts::Controller {

/// The sound-effect player: one-shots that overlap on one source.
class SFXController : public Root::Scripts::Pattern::MonoSingleton<SFXController> {
public:
    engine::Ref<engine::AudioSource> mainAudio;

    /// Plays the entry once at its volume over whatever is sounding.
    void PlayAudioOneShot(const AudioSfx& audio);
    /// Plays one entry drawn at random, each equally likely; an empty list plays nothing.
    void PlayAudioOneShot(const std::vector<AudioSfx>& audioClips);

protected:
    /// Keeps the object across scene loads; does not register the instance.
    void OnCreate() override;
};

} // namespace Dev::Scripts::Controller
