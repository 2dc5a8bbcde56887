#pragma once
// Small building blocks for the sound synthesiser: a sample buffer, seeded noise, envelopes, filters,
// note rendering that can wrap around a loop, and a 16-bit WAV writer. Header-only so the engine
// tests can render the sounds without linking the tool.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

/// A sound being built: float samples in -1..1, interleaved when stereo.
struct Sound {
    std::string file;
    int channels = 1;
    std::vector<float> samples;

    Sound(std::string name, int channelCount, double seconds)
        : file(std::move(name)), channels(channelCount),
          samples(static_cast<size_t>(std::llround(seconds * kSampleRate)) * channelCount, 0.0f) {}
    size_t Frames() const { return samples.size() / channels; }
    double Seconds() const { return static_cast<double>(Frames()) / kSampleRate; }
    /// Adds to one frame; a mono sound ignores the pan, a stereo one uses an equal-power pan (-1 left .. 1 right).
    void Add(size_t frame, float value, float pan = 0) {
        if (channels == 1) {
            samples[frame] += value;
            return;
        }
        double angle = (pan + 1) * kPi / 4;
        samples[2 * frame] += value * static_cast<float>(std::cos(angle));
        samples[2 * frame + 1] += value * static_cast<float>(std::sin(angle));
    }
};

/// White noise from a fixed seed (xorshift32): the same bytes on every build and every machine.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ / 4294967295.0 * 2.0 - 1.0);
    }

private:
    uint32_t state_;
};

/// Chamberlin state-variable filter: low, band and high pass from one update.
class Filter {
public:
    /// Runs one sample with cutoff `hz` and damping `q` (about 0.5 sharp .. 1.4 broad).
    void Run(float in, double hz, double q) {
        double f = 2 * std::sin(kPi * std::min(hz, kSampleRate / 6.0) / kSampleRate);
        low_ += static_cast<float>(f) * band_;
        high_ = in - low_ - static_cast<float>(q) * band_;
        band_ += static_cast<float>(f) * high_;
    }
    float Low() const { return low_; }
    float Band() const { return band_; }
    float High() const { return high_; }

private:
    float low_ = 0, band_ = 0, high_ = 0;
};

/// MIDI note number to hertz (A4 = 69 = 440 Hz).
inline double Hz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

/// Fast linear rise over `attack`, then exponential fall with time constant `decay`.
inline double Pluck(double t, double attack, double decay) {
    if (t < 0) {
        return 0;
    }
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

/// A smooth hump over 0..length, rising for `rise` of it: sine-shaped edges, no clicks.
inline double Hump(double t, double length, double rise) {
    if (t <= 0 || t >= length) {
        return 0;
    }
    double up = std::min(t / (rise * length), 1.0);
    double down = std::min((length - t) / ((1 - rise) * length), 1.0);
    return std::sin(up * kPi / 2) * std::sin(down * kPi / 2);
}

enum class Timbre : int32_t {
    Sine = 0,
    Soft = 1,   ///< a sine with a little octave and fifth: flutes, pads
    Bright = 2, ///< the first odd harmonics of a square: a soft lead
    Bell = 3,   ///< slightly stretched partials, each fading faster than the last
};

inline double Wave(Timbre timbre, double phase, double t) {
    switch (timbre) {
    case Timbre::Sine:
        return std::sin(phase);
    case Timbre::Soft:
        return std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase);
    case Timbre::Bright:
        return std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 6 + std::sin(7 * phase) / 12;
    case Timbre::Bell:
        return std::sin(phase) + 0.45 * std::sin(2.01 * phase) * std::exp(-t / 0.25) +
               0.25 * std::sin(3.03 * phase) * std::exp(-t / 0.12) +
               0.12 * std::sin(4.24 * phase) * std::exp(-t / 0.06);
    }
    return 0;
}

/// One note: held for `length` seconds, then released over `release`.
struct Note {
    double start = 0;
    double length = 0.5;
    double pitch = 69; ///< MIDI note number
    float gain = 0.3f;
    float pan = 0;
    Timbre timbre = Timbre::Sine;
    double attack = 0.01;
    double decay = 10; ///< time constant of the fall while held
    double release = 0.2;
};

/// Renders a note into `out`. With `wrap`, whatever runs past the end comes back in at the start, so that
/// a music loop joins without a seam.
inline void AddNote(Sound& out, const Note& n, bool wrap) {
    const double freq = Hz(n.pitch);
    const size_t frames = out.Frames();
    const auto first = static_cast<size_t>(std::llround(n.start * kSampleRate));
    const auto count = static_cast<size_t>(std::llround((n.length + n.release) * kSampleRate));
    for (size_t i = 0; i < count; ++i) {
        size_t frame = first + i;
        if (frame >= frames) {
            if (!wrap) {
                break;
            }
            frame %= frames;
        }
        double t = static_cast<double>(i) / kSampleRate;
        double env = Pluck(t, n.attack, n.decay);
        if (t > n.length) {
            env *= 0.5 + 0.5 * std::cos(kPi * (t - n.length) / n.release);
        }
        // A slow, shallow vibrato keeps held notes alive.
        double phase = kTwoPi * freq * t + 0.0015 * freq * std::sin(kTwoPi * 5 * t) * std::min(t, 1.0);
        out.Add(frame, static_cast<float>(n.gain * env * Wave(n.timbre, phase, t)), n.pan);
    }
}

/// Scales the sound so that its loudest sample is `peak`.
inline void Normalize(Sound& s, float peak) {
    float top = 0;
    for (float v : s.samples) {
        top = std::max(top, std::abs(v));
    }
    if (top > 0) {
        for (float& v : s.samples) {
            v *= peak / top;
        }
    }
}

/// Short linear fades at both ends so that a one-shot starts and stops without a click.
inline void FadeEdges(Sound& s, double seconds) {
    const size_t n = std::min(static_cast<size_t>(seconds * kSampleRate), s.Frames() / 2);
    for (size_t i = 0; i < n; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(n);
        for (int c = 0; c < s.channels; ++c) {
            s.samples[i * s.channels + c] *= g;
            s.samples[(s.Frames() - 1 - i) * s.channels + c] *= g;
        }
    }
}

/// The sound as a 16-bit PCM RIFF WAVE file.
inline std::vector<uint8_t> EncodeWav16(const Sound& s) {
    std::vector<uint8_t> out;
    auto u16 = [&out](uint32_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto u32 = [&](uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    auto tag = [&out](const char* t) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<uint8_t>(t[i]));
        }
    };
    const auto dataBytes = static_cast<uint32_t>(s.samples.size() * 2);
    tag("RIFF");
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1); // PCM
    u16(static_cast<uint32_t>(s.channels));
    u32(kSampleRate);
    u32(static_cast<uint32_t>(kSampleRate * s.channels * 2));
    u16(static_cast<uint32_t>(s.channels * 2));
    u16(16);
    tag("data");
    u32(dataBytes);
    for (float v : s.samples) {
        long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(q))));
    }
    return out;
}

/// Writes the sound to `path`; false (with a message on stderr) when the file cannot be written.
inline bool WriteWav16(const std::string& path, const Sound& s) {
    std::vector<uint8_t> bytes = EncodeWav16(s);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "%s: write failed\n", path.c_str());
    }
    return ok;
}

} // namespace synth
