#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/core/BaseMono.h"

namespace Sorvane::Common {

/// Plays one clip drawn at random from its list as a one-shot. Its own enable callback replaces the entity
/// enable sequence; the entity disable sequence still runs.
class PlayAudioRandom : public Core::BaseMono {
public:
    engine::Ref<engine::AudioSource> audioSource;
    /// Must not be empty.
    std::vector<engine::Ref<engine::AudioClip>> audioClips;
    /// Play at most once in the component's life.
    bool playOneTime = false;
    bool playOnEnable = false;
    /// A clip has been played; never cleared.
    bool played = false;

    void PlayOneShot();

protected:
    void OnEnable() override;
};

} // namespace Sorvane::Common
