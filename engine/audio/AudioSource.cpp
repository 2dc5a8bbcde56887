/*
 * Turns requests on a component into voices of the current engine's mixer, remembering only the id
 * of the main clip's voice. A one-shot's id is dropped, so Stop asks the mixer for the voices of
 * this source, while IsPlaying looks at the remembered id alone. Enabling can start playback once;
 * disabling goes through Stop.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    // NaN fails the comparison and becomes 0, as a negative volume does; 1.5 becomes 1.
    volume_ = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) {
        return true;
    }
    Log::Warning(std::string("Cannot ") + what + " on a disabled audio source ('" + GetGameObject().Name() + "')");
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("play")) {
        return;
    }
    AudioMixer& mixer = AudioMixer::Current();
    mixer.StopVoice(voice_);
    // Cleared before the clip is looked up, so a source without one does not keep the stopped
    // voice's id.
    voice_ = 0;
    if (AudioClip* clip = clip_.Get()) {
        voice_ = mixer.StartVoice(*this, *clip, AudioMixer::PlayMode::Play, 1.0f);
    }
}

void AudioSource::Stop() {
    // No mixer yet means nothing ever played; do not make one on the way down.
    if (AudioMixer* mixer = Engine::Current().FindService<AudioMixer>()) {
        mixer->StopVoices(*this);
    }
    voice_ = 0;
}

bool AudioSource::IsPlaying() const {
    AudioMixer* mixer = Engine::Current().FindService<AudioMixer>();
    return mixer && mixer->IsVoicePlaying(voice_);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot was called without a clip on '" + GetGameObject().Name() + "'");
        return;
    }
    if (!CanPlay("play a one-shot")) {
        return;
    }
    AudioMixer::Current().StartVoice(*this, *clip, AudioMixer::PlayMode::OneShot, volumeScale);
}

void AudioSource::OnEnable() {
    if (everEnabled_) {
        return;
    }
    // Set even when nothing plays, so turning on play-on-create after the first enable has no
    // effect.
    everEnabled_ = true;
    if (playOnCreate_ && clip_) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
