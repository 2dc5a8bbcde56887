#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

/// Mixes every playing voice of one engine into stereo float output at 48 kHz, resampling clips of
/// other rates linearly.
///
/// Two outputs: silent (the default, for headless runs), which advances the voices with unscaled frame
/// time at the start of each frame and records every play request; and the sound device, opened on
/// request, which is fed from the main thread at the end of each frame to keep a short queue filled.
class AudioMixer : public EngineService {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    enum class Output : int32_t { Silent = 0, Device = 1 };
    enum class PlayMode : int32_t { Play = 0, OneShot = 1 };

    /// One play request, as the silent output records it.
    struct PlayRecord {
        Ref<AudioSource> source;
        std::string sourceName; ///< name of the source's object
        std::string clip;
        float volume = 0; ///< source volume times the one-shot scale, at the request
        PlayMode mode = PlayMode::Play;
        bool loop = false;
        bool muted = false;
        int64_t frame = 0;
    };
    /// A voice that is sounding now.
    struct VoiceInfo {
        Ref<AudioSource> source;
        std::string clip;
        PlayMode mode = PlayMode::Play;
        double position = 0; ///< seconds into the clip
    };

    explicit AudioMixer(Engine& engine);
    ~AudioMixer() override;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    static AudioMixer& Current() { return Engine::Current().GetService<AudioMixer>(); }

    float MasterVolume() const { return master_; }
    /// Clamped to 0..1.
    void SetMasterVolume(float volume);

    /// Volume of a named bus (1 until set), clamped to 0..1; it scales every voice of the sources on it at once.
    float BusVolume(const std::string& bus) const;
    void SetBusVolume(const std::string& bus, float volume);

    /// Opens the default sound device. On failure logs a warning, keeps the silent output and returns false.
    bool OpenDevice();
    /// Back to the silent output; voices go on.
    void CloseDevice();
    Output CurrentOutput() const { return device_ != 0 ? Output::Device : Output::Silent; }

    /// Mixes the next `frames` frames of every voice into `out` (interleaved stereo, overwritten) and
    /// advances the voices; with a null `out` it only advances them.
    void Render(float* out, int frames);

    /// The most recent play requests of the silent output, oldest first: at most kKeptRecords, so a long
    /// headless session does not grow with every sound it has played.
    static constexpr size_t kKeptRecords = 256;
    const std::deque<PlayRecord>& Records() const { return records_; }
    void ClearRecords() { records_.clear(); }
    std::vector<VoiceInfo> Voices() const;
    size_t VoiceCount() const { return voices_.size(); }

    // Used by AudioSource. Voice ids are never reused; 0 is none.
    uint64_t StartVoice(AudioSource& source, AudioClip& clip, PlayMode mode, float volumeScale);
    void StopVoice(uint64_t voice);
    void StopVoices(const AudioSource& source);
    bool IsVoicePlaying(uint64_t voice) const;

private:
    struct Voice {
        uint64_t id = 0;
        Ref<AudioSource> source;
        Ref<AudioClip> clip;
        PlayMode mode = PlayMode::Play;
        float scale = 1;
        /// Position in clip frames times kSampleRate: exact at any clip rate, so clip ends fall on
        /// the same output frame however the time is sliced.
        int64_t cursor = 0;
    };

    /// Mixes one voice into `out`; false once it has ended.
    bool RenderVoice(Voice& voice, float* out, int frames);
    void AdvanceSilent();
    void FeedDevice();
    void RestartSilentClock();

    Engine& engine_;
    std::vector<Voice> voices_;
    std::deque<PlayRecord> records_;
    std::vector<float> feed_;
    uint64_t nextVoice_ = 0;
    float master_ = 1;
    std::vector<std::pair<std::string, float>> buses_; // few, so a plain list
    uint32_t device_ = 0;
    double silentStart_ = 0; // unscaled time the silent output counts from
    int64_t silentFrames_ = 0;
};

} // namespace engine
