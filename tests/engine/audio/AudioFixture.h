#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "tests/support/Fixture.h"

namespace engine {
inline void PrintTo(const AudioMixer::PlayRecord& r, std::ostream* os) {
    *os << "{" << r.sourceName << " " << r.clip << (r.mode == AudioMixer::PlayMode::OneShot ? " one-shot" : " play")
        << " volume " << r.volume << (r.loop ? " loop" : "") << (r.muted ? " muted" : "") << " frame " << r.frame
        << "}";
}
} // namespace engine

namespace audiotest {

/// A headless engine with helpers to make clips and sources.
class AudioTest : public testsupport::EngineTest {
protected:
    /// A clip of `seconds` holding `value` in every sample (the left/right pair for stereo).
    engine::AudioClip& MakeClip(const std::string& name, double seconds, int rate = 48000, float value = 0.5f,
                                int channels = 1, float right = 0.5f) {
        auto& clip = Eng().CreateAsset<engine::AudioClip>(name);
        auto frames = static_cast<size_t>(seconds * rate + 0.5);
        std::vector<float> samples(frames * channels, value);
        if (channels == 2) {
            for (size_t i = 1; i < samples.size(); i += 2) {
                samples[i] = right;
            }
        }
        clip.SetSamples(rate, channels, std::move(samples));
        return clip;
    }
    engine::AudioSource& MakeSource(const std::string& name, engine::AudioClip* clip = nullptr) {
        auto& source = engine::GameObject::Create(name).AddComponent<engine::AudioSource>();
        source.SetClip(clip);
        return source;
    }
    engine::AudioMixer& Mixer() { return engine::AudioMixer::Current(); }
    /// Clip names of the voices sounding now, oldest first.
    std::vector<std::string> VoiceNames() {
        std::vector<std::string> out;
        for (const auto& v : Mixer().Voices()) {
            out.push_back(v.clip);
        }
        return out;
    }
    double PositionOf(const std::string& clip) {
        for (const auto& v : Mixer().Voices()) {
            if (v.clip == clip) {
                return v.position;
            }
        }
        return -1;
    }
    /// Renders `frames` output frames and returns them (interleaved stereo).
    std::vector<float> Render(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * 2, -9.0f);
        Mixer().Render(out.data(), frames);
        return out;
    }
};

} // namespace audiotest
