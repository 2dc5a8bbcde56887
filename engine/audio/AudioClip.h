#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

/// How a clip keeps its samples: 8- and 16-bit files decode to 16-bit integers, 24-bit and float files to floats.
enum class SampleFormat : int32_t { Int16 = 0, Float32 = 1 };

/// A sound asset: interleaved samples (mono or stereo) at the clip's own sample rate.
class AudioClip : public Asset {
public:
    static constexpr int kMaxSampleRate = 384000;

    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    SampleFormat Format() const { return format_; }
    /// Sample frames (one sample per channel each).
    int64_t FrameCount() const { return frames_; }
    /// Length in seconds.
    double Length() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }
    bool IsEmpty() const { return frames_ == 0; }

    const std::vector<int16_t>& Int16Samples() const { return int16_; }
    const std::vector<float>& FloatSamples() const { return float_; }
    /// One sample in -1..1, whatever the storage format.
    float Sample(int64_t frame, int channel) const;

    /// Replaces the contents; the sample count must be a whole number of frames. Throws ArgumentException.
    void SetSamples(int sampleRate, int channels, std::vector<int16_t> interleaved);
    void SetSamples(int sampleRate, int channels, std::vector<float> interleaved);

    /// Replaces the contents with a RIFF WAVE file (PCM 8/16/24-bit or 32-bit float, mono or stereo).
    /// On a malformed or unreadable file, logs an error, leaves the clip as it was and returns false;
    /// the reason goes to `error` when given.
    bool LoadWav(const std::string& path, std::string* error = nullptr);
    /// As LoadWav, from bytes in memory.
    bool LoadWavBytes(const uint8_t* data, size_t size, std::string* error = nullptr);

private:
    void Assign(int sampleRate, int channels, size_t samples);
    /// Decodes into this clip; returns why it could not (the clip is then untouched), or nothing.
    std::string DecodeWav(const uint8_t* data, size_t size);
    bool Report(const std::string& reason, const std::string& origin, std::string* error) const;

    int sampleRate_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
    SampleFormat format_ = SampleFormat::Int16;
    std::vector<int16_t> int16_;
    std::vector<float> float_;
};

} // namespace engine
