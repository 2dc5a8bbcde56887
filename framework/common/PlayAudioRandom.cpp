#include "framework/common/PlayAudioRandom.h"

#include "engine/base/Random.h"
#include "engine/core/Engine.h"

namespace Sorvane::Common {

void PlayAudioRandom::OnEnable() {
    if (playOnEnable) {
        PlayOneShot();
    }
}

void PlayAudioRandom::PlayOneShot() {
    if (playOneTime && played) {
        return;
    }
    played = true;
    int32_t index = engine::Engine::Current().GetRandom().Range(0, static_cast<int32_t>(audioClips.size()));
    // An empty list is an authoring error: at() reports it instead of reading past the end.
    audioSource->PlayOneShot(audioClips.at(static_cast<size_t>(index)).Get(), 1.0f);
}

} // namespace Sorvane::Common
