#include "engine/audio/AudioMixer.h"

#include <SDL.h>
#include <dlfcn.h>
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {

// The device queue is topped up to this much audio each frame: enough to ride out a slow frame,
// short enough that a tap is heard with the frame that asked for it.
constexpr int kDeviceQueueFrames = AudioMixer::kSampleRate * 60 / 1000;
// A long stall (a debugger, a window drag) must not make us mix seconds of audio in one frame.
constexpr int kMaxFeedFrames = AudioMixer::kSampleRate / 4;

template <class Read>
void MixFrames(int64_t& cursor, int64_t rate, int64_t period, bool loop, int64_t frames, int channels, float gain,
               float* out, int outFrames, Read read) {
    constexpr int64_t kOut = AudioMixer::kSampleRate;
    constexpr float kInvOut = 1.0f / AudioMixer::kSampleRate;
    for (int i = 0; i < outFrames; ++i) {
        if (cursor >= period) {
            if (!loop) {
                return;
            }
            cursor %= period;
        }
        int64_t index = cursor / kOut;
        float t = static_cast<float>(cursor % kOut) * kInvOut;
        // At the last frame a loop blends into its first, a clip that ends holds its last sample.
        int64_t next = index + 1 < frames ? index + 1 : (loop ? 0 : index);
        float* o = out + 2 * i;
        if (channels == 1) {
            float a = read(index);
            float s = (a + (read(next) - a) * t) * gain;
            o[0] += s;
            o[1] += s;
        } else {
            float l = read(index * 2);
            float r = read(index * 2 + 1);
            o[0] += (l + (read(next * 2) - l) * t) * gain;
            o[1] += (r + (read(next * 2 + 1) - r) * t) * gain;
        }
        cursor += rate;
    }
}

} // namespace

AudioMixer::AudioMixer(Engine& engine) : engine_(engine) {
    RestartSilentClock();
    // Time spent since the last frame is what the voices have sounded for: advance first thing.
    engine.AddPhaseHook(FramePhase::SceneActivation, [this] { AdvanceSilent(); });
    // Feed the device last, so that what this frame asked for goes out with it.
    engine.AddPhaseHook(FramePhase::FrameEnd, [this] { FeedDevice(); });
}

AudioMixer::~AudioMixer() {
    CloseDevice();
}

void AudioMixer::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

/// The ALSA library prints a dozen lines to stderr when there is no sound card; our one warning says it all.
/// It is looked up at run time, as SDL loads it: no build dependency, and nothing happens without ALSA.
void SilenceAlsaLibrary() {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) {
        alsa = dlopen("libasound.so.2", RTLD_LAZY);
    }
    if (!alsa) {
        return;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&IgnoreAlsaMessage);
    }
    // Kept loaded: SDL uses the same library and the handler must stay valid.
}

} // namespace

bool AudioMixer::OpenDevice() {
    if (device_ != 0) {
        return true;
    }
    SilenceAlsaLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio output unavailable, playing silently: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = nullptr; // queued from the main thread: no locking against the frame loop
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        Log::Warning(std::string("Audio device could not be opened, playing silently: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = id;
    SDL_PauseAudioDevice(id, 0);
    Log::Info(std::string("Audio output: ") + SDL_GetCurrentAudioDriver());
    return true;
}

void AudioMixer::CloseDevice() {
    if (device_ == 0) {
        return;
    }
    SDL_ClearQueuedAudio(device_);
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    RestartSilentClock();
}

void AudioMixer::RestartSilentClock() {
    silentStart_ = engine_.UnscaledTime();
    silentFrames_ = 0;
}

void AudioMixer::AdvanceSilent() {
    if (device_ != 0) {
        return;
    }
    // Count from the running total so that frame times that are not whole samples do not drift.
    auto due = static_cast<int64_t>(std::llround((engine_.UnscaledTime() - silentStart_) * kSampleRate));
    int64_t frames = due - silentFrames_;
    silentFrames_ = due;
    while (frames > 0) {
        int chunk = static_cast<int>(std::min<int64_t>(frames, 1 << 24));
        Render(nullptr, chunk);
        frames -= chunk;
    }
}

void AudioMixer::FeedDevice() {
    if (device_ == 0) {
        return;
    }
    int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / (sizeof(float) * kChannels));
    int frames = std::min(kDeviceQueueFrames - queued, kMaxFeedFrames);
    if (frames <= 0) {
        return;
    }
    feed_.resize(static_cast<size_t>(frames) * kChannels);
    Render(feed_.data(), frames);
    if (SDL_QueueAudio(device_, feed_.data(), static_cast<Uint32>(feed_.size() * sizeof(float))) != 0) {
        Log::Warning(std::string("Audio device lost, playing silently: ") + SDL_GetError());
        CloseDevice();
    }
}

float AudioMixer::BusVolume(const std::string& bus) const {
    if (bus.empty()) {
        return 1.0f;
    }
    for (const auto& [name, volume] : buses_) {
        if (name == bus) {
            return volume;
        }
    }
    return 1.0f;
}

void AudioMixer::SetBusVolume(const std::string& bus, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    for (auto& [name, value] : buses_) {
        if (name == bus) {
            value = volume;
            return;
        }
    }
    buses_.emplace_back(bus, volume);
}

void AudioMixer::Render(float* out, int frames) {
    if (frames <= 0) {
        return;
    }
    if (out) {
        std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
    }
    // A voice ended here is dropped here; sources cannot start or stop voices while this runs.
    std::erase_if(voices_, [&](Voice& v) { return !RenderVoice(v, out, frames); });
    if (out) {
        for (size_t i = 0; i < static_cast<size_t>(frames) * kChannels; ++i) {
            out[i] = std::clamp(out[i], -1.0f, 1.0f);
        }
    }
}

bool AudioMixer::RenderVoice(Voice& v, float* out, int frames) {
    const AudioSource* source = v.source.Get();
    const AudioClip* clip = v.clip.Get();
    if (!source || !clip || clip->IsEmpty()) {
        return false;
    }
    const int64_t rate = clip->SampleRate();
    const int64_t period = clip->FrameCount() * kSampleRate;
    const bool loop = v.mode == PlayMode::Play && source->Loop();
    const float gain = source->Muted() ? 0.0f : source->Volume() * v.scale * master_ * BusVolume(source->Bus());
    if (!out || gain == 0.0f) {
        v.cursor += rate * frames;
        if (loop) {
            v.cursor %= period;
        }
        return v.cursor < period || loop;
    }
    if (clip->Format() == SampleFormat::Int16) {
        const int16_t* s = clip->Int16Samples().data();
        MixFrames(v.cursor, rate, period, loop, clip->FrameCount(), clip->Channels(), gain, out, frames,
                  [s](int64_t i) { return s[i] * (1.0f / 32768.0f); });
    } else {
        const float* s = clip->FloatSamples().data();
        MixFrames(v.cursor, rate, period, loop, clip->FrameCount(), clip->Channels(), gain, out, frames,
                  [s](int64_t i) { return s[i]; });
    }
    return v.cursor < period || loop;
}

uint64_t AudioMixer::StartVoice(AudioSource& source, AudioClip& clip, PlayMode mode, float volumeScale) {
    Voice v;
    v.id = ++nextVoice_;
    v.source = source;
    v.clip = clip;
    v.mode = mode;
    v.scale = std::max(volumeScale, 0.0f);
    voices_.push_back(v);
    if (device_ == 0) {
        PlayRecord r;
        r.source = source;
        r.sourceName = source.GetGameObject().Name();
        r.clip = clip.Name();
        r.volume = source.Volume() * v.scale;
        r.mode = mode;
        r.loop = mode == PlayMode::Play && source.Loop();
        r.muted = source.Muted();
        r.frame = engine_.FrameCount();
        records_.push_back(std::move(r));
        if (records_.size() > kKeptRecords) {
            records_.pop_front();
        }
    }
    return v.id;
}

void AudioMixer::StopVoice(uint64_t voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopVoices(const AudioSource& source) {
    ObjectId id = source.Id();
    std::erase_if(voices_, [id](const Voice& v) { return v.source.Id() == id; });
}

bool AudioMixer::IsVoicePlaying(uint64_t voice) const {
    return voice != 0 && std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) {
               return v.id == voice && v.source.IsAlive() && v.clip.IsAlive();
           });
}

std::vector<AudioMixer::VoiceInfo> AudioMixer::Voices() const {
    std::vector<VoiceInfo> out;
    for (const Voice& v : voices_) {
        const AudioClip* clip = v.clip.Get();
        if (!clip || !v.source.IsAlive()) {
            continue;
        }
        out.push_back({v.source, clip->Name(), v.mode,
                       static_cast<double>(v.cursor) / (static_cast<double>(kSampleRate) * clip->SampleRate())});
    }
    return out;
}

} // namespace engine
