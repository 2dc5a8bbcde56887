#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace Dev::Scripts::Controller {

/// One entry of the sound table: a clip and its playback volume (authoring range 0 to 2).
struct AudioSfx {
    engine::Ref<engine::AudioClip> audio;
    float volume = 1.0f;
};

} // namespace Dev::Scripts::Controller
