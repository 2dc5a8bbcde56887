#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioClip;

/// Plays clips into the engine's audio mixer: one main clip (restartable, optionally looping) plus any
/// number of overlapping one-shots. Disabling or destroying the source silences all of them.
class AudioSource : public Behaviour {
public:
    AudioClip* Clip() const { return clip_.Get(); }
    /// Takes effect at the next Play; a clip already sounding goes on.
    void SetClip(AudioClip* clip) { clip_ = clip; }
    float Volume() const { return volume_; }
    /// Clamped to 0..1; applies at once to everything the source is playing, one-shots included.
    void SetVolume(float volume);
    /// Whether the main clip starts over when it ends; read while it plays.
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    /// Plays the clip when the component is first enabled (set it before activation).
    bool PlayOnCreate() const { return playOnCreate_; }
    void SetPlayOnCreate(bool play) { playOnCreate_ = play; }
    /// A muted source keeps playing silently.
    bool Muted() const { return muted_; }
    void SetMuted(bool muted) { muted_ = muted; }
    /// The mixer bus the source plays into (empty: none); the bus volume scales everything it plays.
    const std::string& Bus() const { return bus_; }
    void SetBus(std::string bus) { bus_ = std::move(bus); }

    /// Starts the clip from the beginning, replacing the one playing; one-shots go on.
    void Play();
    /// Stops the main clip and the one-shots.
    void Stop();
    /// The main clip is sounding (one-shots do not count).
    bool IsPlaying() const;
    /// Plays `clip` once over whatever is sounding, at the source volume times `volumeScale`.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Playing needs an enabled source on an active object; says why not in the log.
    bool CanPlay(const char* what) const;

    Ref<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnCreate_ = false;
    bool muted_ = false;
    std::string bus_;
    bool everEnabled_ = false;
    uint64_t voice_ = 0; // the main clip's voice in the mixer, 0 for none
};

} // namespace engine
