/*
 * Fills a clip with interleaved samples, given directly or decoded from RIFF WAVE bytes. Loading
 * first walks the chunks and checks the format, noting where the sample data lies, then converts
 * it to 16-bit integers or floats and hands it to SetSamples. Problems travel as a reason string
 * in which empty means success, and Report turns that into the log entry and the bool result. The
 * clip's fields are written only once the checks have passed, so a rejected file leaves the old
 * contents in place.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstring>

#include "engine/base/Exception.h"
#include "engine/base/Log.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The fixed tail of the sub-format GUID that an extensible header uses for plain PCM and float.
constexpr uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Builds the value from single bytes, low byte first, so neither the host's byte order nor the
// pointer's alignment matters: 0x10 0x27 gives 0x2710, or 10000.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

struct WavFormat {
    uint16_t encoding = 0; // kFormatPcm or kFormatFloat once resolved
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bits = 0;
};

/// Validates a format chunk body; returns an empty string when it is one we can decode.
std::string ReadFormat(const uint8_t* p, uint32_t size, WavFormat& f) {
    // The fields read below end at byte 16, so a shorter chunk would be read past its end.
    if (size < 16) {
        return "format chunk is " + std::to_string(size) + " bytes, 16 needed";
    }
    f.encoding = U16(p);
    f.channels = U16(p + 2);
    f.sampleRate = U32(p + 4);
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.encoding == kFormatExtensible) {
        if (size < 40) {
            return "extensible format chunk is " + std::to_string(size) + " bytes, 40 needed";
        }
        // The sub-format GUID fills bytes 24 to 39: its first two bytes hold the real encoding and
        // the other 14 must match the tail.
        if (std::memcmp(p + 26, kGuidTail, sizeof kGuidTail) != 0) {
            return "unsupported extensible sub-format";
        }
        f.encoding = U16(p + 24);
    }
    if (f.encoding != kFormatPcm && f.encoding != kFormatFloat) {
        return "unsupported encoding " + std::to_string(f.encoding);
    }
    if (f.channels != 1 && f.channels != 2) {
        return "unsupported channel count " + std::to_string(f.channels);
    }
    // The upper limit also lets the rate be cast to int later without overflow.
    if (f.sampleRate == 0 || f.sampleRate > static_cast<uint32_t>(AudioClip::kMaxSampleRate)) {
        return "sample rate " + std::to_string(f.sampleRate) + " out of range";
    }
    bool pcmBits = f.bits == 8 || f.bits == 16 || f.bits == 24;
    if ((f.encoding == kFormatPcm && !pcmBits) || (f.encoding == kFormatFloat && f.bits != 32)) {
        return "unsupported sample size of " + std::to_string(f.bits) + " bits";
    }
    // Stereo at 24 bits needs 2 * 24 / 8 = 6 bytes a frame. As channels and bits are already
    // checked, a match also proves the alignment is not zero, and DecodeWav divides by it.
    if (f.blockAlign != f.channels * f.bits / 8) {
        return "block alignment " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
               " channels of " + std::to_string(f.bits) + " bits";
    }
    return {};
}

} // namespace

float AudioClip::Sample(int64_t frame, int channel) const {
    if (frame < 0 || frame >= frames_ || channel < 0 || channel >= channels_) {
        return 0.0f;
    }
    // Channels alternate within a frame, so frame 3, channel 1 of a stereo clip is sample 7.
    size_t i = static_cast<size_t>(frame) * channels_ + channel;
    return format_ == SampleFormat::Int16 ? int16_[i] * (1.0f / 32768.0f) : float_[i];
}

// Checks everything before writing any field. Both SetSamples call it before touching their
// vectors, so a throw leaves the clip unchanged. Zero samples are accepted and make an empty clip.
void AudioClip::Assign(int sampleRate, int channels, size_t samples) {
    if (channels != 1 && channels != 2) {
        throw ArgumentException("An audio clip has 1 or 2 channels, not " + std::to_string(channels));
    }
    if (sampleRate <= 0 || sampleRate > kMaxSampleRate) {
        throw ArgumentException("Audio sample rate out of range: " + std::to_string(sampleRate));
    }
    if (samples % channels != 0) {
        throw ArgumentException("Audio samples are not a whole number of frames");
    }
    sampleRate_ = sampleRate;
    channels_ = channels;
    frames_ = static_cast<int64_t>(samples / channels);
}

void AudioClip::SetSamples(int sampleRate, int channels, std::vector<int16_t> interleaved) {
    Assign(sampleRate, channels, interleaved.size());
    format_ = SampleFormat::Int16;
    int16_ = std::move(interleaved);
    // Only the vector that format_ names may hold samples, so the other one is emptied.
    float_.clear();
}

void AudioClip::SetSamples(int sampleRate, int channels, std::vector<float> interleaved) {
    Assign(sampleRate, channels, interleaved.size());
    // A stray NaN or infinity would poison every voice mixed with it.
    for (float& s : interleaved) {
        if (!std::isfinite(s)) {
            s = 0.0f;
        }
    }
    format_ = SampleFormat::Float32;
    float_ = std::move(interleaved);
    int16_.clear();
}

bool AudioClip::LoadWav(const std::string& path, std::string* error) {
    std::string reason;
    // A failed read arrives as an exception; its message becomes the reason, so the caller sees
    // false rather than a throw.
    try {
        std::vector<uint8_t> bytes = Files::ReadAllBytes(path);
        reason = DecodeWav(bytes.data(), bytes.size());
    } catch (const std::exception& e) {
        reason = e.what();
    }
    return Report(reason, path, error);
}

bool AudioClip::LoadWavBytes(const uint8_t* data, size_t size, std::string* error) {
    return Report(DecodeWav(data, size), "memory", error);
}

bool AudioClip::Report(const std::string& reason, const std::string& origin, std::string* error) const {
    if (reason.empty()) {
        return true;
    }
    Log::Error("Audio clip '" + Name() + "': cannot load WAV from " + origin + ": " + reason);
    if (error) {
        *error = reason;
    }
    return false;
}

std::string AudioClip::DecodeWav(const uint8_t* data, size_t size) {
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        return "not a RIFF WAVE file";
    }
    // The RIFF size counts from byte 8, so it includes the four bytes of "WAVE". It is held in 64
    // bits so that adding 8 cannot wrap.
    uint64_t riffSize = U32(data + 4);
    if (riffSize < 4) {
        return "RIFF size " + std::to_string(riffSize) + " is too small";
    }
    if (8 + riffSize > size) {
        return "RIFF size " + std::to_string(riffSize) + " runs past the end of the " + std::to_string(size) +
               "-byte file";
    }
    const uint64_t end = 8 + riffSize; // bytes after the RIFF body are not ours

    WavFormat format;
    bool haveFormat = false;
    const uint8_t* samples = nullptr;
    uint32_t sampleBytes = 0;
    // A trailing fragment shorter than a chunk header is ignored; writers pad in odd ways.
    for (uint64_t pos = 12; pos + 8 <= end;) {
        const uint8_t* header = data + pos;
        uint32_t length = U32(header + 4);
        uint64_t body = pos + 8;
        std::string id(reinterpret_cast<const char*>(header), 4);
        // The loop condition guarantees that body is at most end, so this subtraction cannot
        // underflow.
        if (length > end - body) {
            return "chunk '" + id + "' of " + std::to_string(length) + " bytes at offset " + std::to_string(pos) +
                   " runs past the end of the file";
        }
        if (id == "fmt ") {
            if (haveFormat) {
                return "second format chunk";
            }
            std::string reason = ReadFormat(data + body, length, format);
            if (!reason.empty()) {
                return reason;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                return "data chunk before the format chunk";
            }
            if (samples) {
                return "second data chunk";
            }
            // Points into the caller's buffer without copying; the conversion below reads from it.
            samples = data + body;
            sampleBytes = length;
        }
        // A 5-byte chunk at 12 has its body at 20 and the next header at 26. If the last pad byte
        // is absent, pos lands past end and the loop simply stops.
        pos = body + length + (length & 1u); // chunks are padded to an even length
    }
    if (!haveFormat) {
        return "no format chunk";
    }
    if (!samples) {
        return "no data chunk";
    }
    if (sampleBytes % format.blockAlign != 0) {
        return "data length " + std::to_string(sampleBytes) + " is not a whole number of " +
               std::to_string(format.blockAlign) + "-byte frames";
    }

    // Counts samples across all channels, not frames: 12 bytes of 24-bit stereo are 4 samples in 2
    // frames. The checks above already cover what Assign demands.
    size_t count = sampleBytes / (format.bits / 8);
    int rate = static_cast<int>(format.sampleRate);
    int channels = format.channels;
    if (format.bits == 8) {
        std::vector<int16_t> out(count);
        for (size_t i = 0; i < count; ++i) {
            // 8-bit samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0
            // and 255 becomes 32512.
            out[i] = static_cast<int16_t>((samples[i] - 128) * 256);
        }
        SetSamples(rate, channels, std::move(out));
    } else if (format.bits == 16) {
        std::vector<int16_t> out(count);
        for (size_t i = 0; i < count; ++i) {
            out[i] = static_cast<int16_t>(U16(samples + 2 * i));
        }
        SetSamples(rate, channels, std::move(out));
    } else if (format.bits == 24) {
        std::vector<float> out(count);
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* p = samples + 3 * i;
            // Place the three bytes at the top of a 32-bit word so the sign comes along.
            auto word = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                             static_cast<uint32_t>(p[2]) << 24);
            // The low byte of word is zero, so the division is exact and keeps the sign: bytes 00
            // 00 80 give -8388608, which scales to -1.0.
            out[i] = static_cast<float>(word / 256) * (1.0f / 8388608.0f);
        }
        SetSamples(rate, channels, std::move(out));
    } else {
        std::vector<float> out(count);
        for (size_t i = 0; i < count; ++i) {
            uint32_t word = U32(samples + 4 * i);
            // Copies the bits rather than converting the number; SetSamples then zeroes any value
            // that is not finite.
            std::memcpy(&out[i], &word, sizeof word);
        }
        SetSamples(rate, channels, std::move(out));
    }
    return {};
}

} // namespace engine
