/*
 * Builds WAV files in memory, loads them into an audio clip and checks the samples or the reported
 * error. A WavSpec describes one file; Encode turns numbers into sample bytes, FormatChunk and
 * DataChunk make the chunks, and BuildWav joins them under a RIFF header. The defaults give a
 * valid 48-byte file, so a test changes just the fields it is about. The broken files are also
 * checked for leaving the clip's earlier contents alone.
 */
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Files.h"
#include "tests/support/Fixture.h"

using namespace engine;

namespace {

/// Everything that goes into a test WAV file; each field can be bent to make a broken one.
struct WavSpec {
    // 1 is integer PCM and 3 is 32-bit float; the loader is expected to refuse 2.
    uint16_t encoding = 1;
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    int blockAlignDelta = 0;
    // Length written for the format chunk and the size its body is cut or padded to; ignored when
    // extensible is set, which uses 40.
    uint32_t fmtSize = 16;
    bool extensible = false;
    std::vector<uint8_t> data = {0x00, 0x10, 0x00, 0xF0}; // two 16-bit samples: 4096, -4096
    bool withFormat = true;
    bool withData = true;
    bool dataFirst = false;
    std::vector<uint8_t> extraChunk; // a whole chunk placed before the data chunk
    int64_t riffSizeDelta = 0;
    int64_t riffSize = -1; // when set, replaces the true size
    int64_t dataSizeDelta = 0;
    std::vector<uint8_t> trailer; // bytes after the RIFF body
};

// Appends the low 16 bits, low byte first as RIFF needs: 0x1234 becomes 0x34, 0x12. Higher bits
// are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(tag[i]));
    }
}

std::vector<uint8_t> FormatChunk(const WavSpec& s) {
    std::vector<uint8_t> c;
    PutTag(c, "fmt ");
    uint32_t size = s.extensible ? 40 : s.fmtSize;
    Put32(c, size);
    std::vector<uint8_t> body;
    // An extensible header carries 0xFFFE here and the real encoding further down, so a loader has
    // to read the extension to learn the format.
    Put16(body, s.extensible ? 0xFFFE : s.encoding);
    Put16(body, s.channels);
    Put32(body, s.rate);
    // Bytes per frame: 2 channels of 24 bits give 6. The division rounds down, so 12-bit mono
    // gives 1. The byte rate below is derived from the result, so blockAlignDelta shifts it too.
    uint32_t align = static_cast<uint32_t>(s.channels * s.bits / 8 + s.blockAlignDelta);
    Put32(body, s.rate * align);
    Put16(body, align);
    Put16(body, s.bits);
    if (s.extensible) {
        // Bytes that follow this field: 2 for the bits, 4 for the next value, 2 for the encoding
        // and 14 for the tail. With the 16 before and these 2, the body is 40 bytes.
        Put16(body, 22);
        Put16(body, s.bits);
        Put32(body, s.channels == 2 ? 3 : 4);
        Put16(body, s.encoding);
        const uint8_t tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        body.insert(body.end(), tail, tail + 14);
    }
    // Cuts or zero-fills to the declared length. At 14 the last two of the 16 bytes go, which are
    // the bits per sample.
    body.resize(size, 0);
    c.insert(c.end(), body.begin(), body.end());
    return c;
}

std::vector<uint8_t> DataChunk(const WavSpec& s) {
    std::vector<uint8_t> c;
    PutTag(c, "data");
    // Summed in 64 bits before narrowing: 4 bytes plus a delta of 0xFFFFFF00 is written as
    // 0xFFFFFF04. The bytes that follow stay the same.
    Put32(c, static_cast<uint32_t>(static_cast<int64_t>(s.data.size()) + s.dataSizeDelta));
    c.insert(c.end(), s.data.begin(), s.data.end());
    // Chunks start at even offsets, so odd data gets a pad byte that the length field does not
    // count.
    if (s.data.size() % 2) {
        c.push_back(0);
    }
    return c;
}

// Lays out the form tag, the first chunk, the extra chunk and the second chunk, then puts the RIFF
// tag and length in front. With the defaults the body is 4 + 24 + 12 = 40 bytes and the file 48.
std::vector<uint8_t> BuildWav(const WavSpec& s) {
    std::vector<uint8_t> body;
    PutTag(body, "WAVE");
    std::vector<uint8_t> fmt = s.withFormat ? FormatChunk(s) : std::vector<uint8_t>{};
    std::vector<uint8_t> data = s.withData ? DataChunk(s) : std::vector<uint8_t>{};
    const auto& first = s.dataFirst ? data : fmt;
    const auto& second = s.dataFirst ? fmt : data;
    body.insert(body.end(), first.begin(), first.end());
    // Goes between the two chunks in either order, so with dataFirst it comes after the data.
    body.insert(body.end(), s.extraChunk.begin(), s.extraChunk.end());
    body.insert(body.end(), second.begin(), second.end());
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // Counts from the form tag to the end of the body, without the 8 bytes before it or the
    // trailer after it. A riffSize of 0 or more wins over riffSizeDelta.
    Put32(out,
          static_cast<uint32_t>(s.riffSize >= 0 ? s.riffSize : static_cast<int64_t>(body.size()) + s.riffSizeDelta));
    out.insert(out.end(), body.begin(), body.end());
    out.insert(out.end(), s.trailer.begin(), s.trailer.end());
    return out;
}

/// Encodes `values` (-1..1, interleaved) the way a WAV writer of that format would.
std::vector<uint8_t> Encode(const std::vector<double>& values, uint16_t encoding, uint16_t bits) {
    std::vector<uint8_t> out;
    for (double v : values) {
        if (encoding == 3) {
            float f = static_cast<float>(v);
            uint32_t word;
            std::memcpy(&word, &f, 4);
            Put32(out, word);
        } else if (bits == 8) {
            // 8-bit samples are unsigned around 128: -1.0 becomes 0, 0.5 becomes 192, and 1.0 is
            // held at 255 rather than wrapping to 0.
            out.push_back(static_cast<uint8_t>(std::lround(std::min(v * 128, 127.0)) + 128));
        } else if (bits == 16) {
            // 1.0 would scale to 32768, one more than a signed 16-bit value holds, hence the cap.
            // -0.125 gives -4096, stored as 0x00, 0xF0.
            Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::min(v * 32768, 32767.0)))));
        } else {
            // Rounded to a signed 24-bit value and written as its three low bytes; two's
            // complement keeps the sign in the third, so -1.0 becomes 0x00, 0x00, 0x80.
            auto q = static_cast<int32_t>(std::lround(std::min(v * 8388608, 8388607.0)));
            auto u = static_cast<uint32_t>(q);
            out.push_back(static_cast<uint8_t>(u));
            out.push_back(static_cast<uint8_t>(u >> 8));
            out.push_back(static_cast<uint8_t>(u >> 16));
        }
    }
    return out;
}

class WavTest : public testsupport::EngineTest {
protected:
    AudioClip& Clip() { return Eng().CreateAsset<AudioClip>("clip"); }
};

// --- Formats that load ---------------------------------------------------------------------------

struct FormatCase {
    const char* name;
    uint16_t encoding;
    uint16_t bits;
    uint16_t channels;
    uint32_t rate;
    bool extensible;
    SampleFormat stored;
    double tolerance;
};

class WavFormats : public WavTest, public ::testing::WithParamInterface<FormatCase> {};
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_P(WavFormats, LoadEverySampleWithinTheQuantisationStep) {
    const FormatCase& c = GetParam();
    // Extremes, zero, and values of both signs so a sign-extension or offset slip shows.
    const std::vector<double> values = {0.0, 0.5, -0.5, 0.25, -1.0, 0.99, -0.125, 0.0625};
    WavSpec spec;
    spec.encoding = c.encoding;
    spec.bits = c.bits;
    spec.channels = c.channels;
    spec.rate = c.rate;
    spec.extensible = c.extensible;
    spec.data = Encode(values, c.encoding, c.bits);
    std::vector<uint8_t> bytes = BuildWav(spec);

    AudioClip& clip = Clip();
    std::string error;
    ASSERT_TRUE(clip.LoadWavBytes(bytes.data(), bytes.size(), &error)) << error;
    EXPECT_EQ(clip.SampleRate(), static_cast<int>(c.rate));
    EXPECT_EQ(clip.Channels(), c.channels);
    EXPECT_EQ(clip.Format(), c.stored);
    ASSERT_EQ(clip.FrameCount(), static_cast<int64_t>(values.size() / c.channels));
    EXPECT_DOUBLE_EQ(clip.Length(), static_cast<double>(values.size() / c.channels) / c.rate);
    for (size_t i = 0; i < values.size(); ++i) {
        // Values are interleaved: in stereo, i = 5 is frame 2, channel 1.
        EXPECT_NEAR(clip.Sample(static_cast<int64_t>(i / c.channels), static_cast<int>(i % c.channels)), values[i],
                    c.tolerance)
            << "sample " << i;
    }
}

// 8-bit input is widened to Int16, while 24-bit input goes to Float32, whose 24-bit significand
// holds each such sample exactly. The tolerance is one step of the file's format, or 1e-7 for
// float.
INSTANTIATE_TEST_SUITE_P(
    Wav, WavFormats,
    ::testing::Values(FormatCase{"Pcm8Mono", 1, 8, 1, 11025, false, SampleFormat::Int16, 1.0 / 128},
                      FormatCase{"Pcm8Stereo", 1, 8, 2, 22050, false, SampleFormat::Int16, 1.0 / 128},
                      FormatCase{"Pcm16Mono", 1, 16, 1, 44100, false, SampleFormat::Int16, 1.0 / 32768},
                      FormatCase{"Pcm16Stereo", 1, 16, 2, 48000, false, SampleFormat::Int16, 1.0 / 32768},
                      FormatCase{"Pcm24Mono", 1, 24, 1, 96000, false, SampleFormat::Float32, 1.0 / 8388608},
                      FormatCase{"Pcm24Stereo", 1, 24, 2, 44100, false, SampleFormat::Float32, 1.0 / 8388608},
                      FormatCase{"Float32Mono", 3, 32, 1, 48000, false, SampleFormat::Float32, 1e-7},
                      FormatCase{"Float32Stereo", 3, 32, 2, 32000, false, SampleFormat::Float32, 1e-7},
                      FormatCase{"ExtensiblePcm16", 1, 16, 2, 44100, true, SampleFormat::Int16, 1.0 / 32768},
                      FormatCase{"ExtensibleFloat", 3, 32, 1, 48000, true, SampleFormat::Float32, 1e-7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WavTest, SkipsUnknownOddLengthChunksAndBytesAfterTheRiffBody) {
    WavSpec spec;
    // A 3-byte chunk is followed by one pad byte, which the reader must step over.
    spec.extraChunk = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    spec.trailer = {'j', 'u', 'n', 'k'};
    std::vector<uint8_t> bytes = BuildWav(spec);
    AudioClip& clip = Clip();
    std::string error;
    ASSERT_TRUE(clip.LoadWavBytes(bytes.data(), bytes.size(), &error)) << error;
    ASSERT_EQ(clip.FrameCount(), 2);
    // The default samples, 4096 and -4096, over 32768. A reader that missed the pad byte would
    // look for the next chunk one byte early.
    EXPECT_FLOAT_EQ(clip.Sample(0, 0), 0.125f);
    EXPECT_FLOAT_EQ(clip.Sample(1, 0), -0.125f);
}

TEST_F(WavTest, NonFiniteFloatSamplesBecomeSilence) {
    WavSpec spec;
    spec.encoding = 3;
    spec.bits = 32;
    spec.data = Encode({0.5, 0.0, -0.5}, 3, 32);
    float nan = std::nanf("");
    std::memcpy(spec.data.data() + 4, &nan, 4);
    std::vector<uint8_t> bytes = BuildWav(spec);
    AudioClip& clip = Clip();
    ASSERT_TRUE(clip.LoadWavBytes(bytes.data(), bytes.size()));
    EXPECT_FLOAT_EQ(clip.Sample(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(clip.Sample(1, 0), 0.0f);
    EXPECT_FLOAT_EQ(clip.Sample(2, 0), -0.5f);
}

TEST_F(WavTest, LoadsFromAFileAndReportsAMissingOne) {
    std::vector<uint8_t> bytes = BuildWav(WavSpec{});
    std::string path = dataDir + "/one.wav";
    Files::WriteAllBytes(path, bytes);
    AudioClip& clip = Clip();
    ASSERT_TRUE(clip.LoadWav(path));
    EXPECT_EQ(clip.FrameCount(), 2);

    std::string error;
    EXPECT_FALSE(clip.LoadWav(dataDir + "/missing.wav", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "missing.wav"));
    EXPECT_EQ(clip.FrameCount(), 2) << "a failed load keeps what the clip had";
}

// --- Files that are rejected ---------------------------------------------------------------------

struct BrokenCase {
    const char* name;
    void (*bend)(WavSpec&);
    const char* reason; // a part of the reported error
};

class BrokenWav : public WavTest, public ::testing::WithParamInterface<BrokenCase> {};
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

TEST_P(BrokenWav, IsRejectedWithAReasonAndLeavesTheClipAsItWas) {
    WavSpec spec;
    GetParam().bend(spec);
    std::vector<uint8_t> bytes = BuildWav(spec);

    AudioClip& clip = Clip();
    // Contents unlike anything the spec would produce, so even a partial write before the failure
    // shows.
    clip.SetSamples(22050, 2, std::vector<int16_t>{1, 2, 3, 4});
    std::string error;
    EXPECT_FALSE(clip.LoadWavBytes(bytes.data(), bytes.size(), &error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, GetParam().reason));
    EXPECT_EQ(clip.SampleRate(), 22050);
    EXPECT_EQ(clip.Channels(), 2);
    EXPECT_EQ(clip.Int16Samples(), (std::vector<int16_t>{1, 2, 3, 4}));
}

// Some cases break more than one thing, so the expected reason also fixes which check speaks
// first: three channels of 16 bits also leave the 4 data bytes short of a 6-byte frame, yet the
// channel count is reported.
INSTANTIATE_TEST_SUITE_P(
    Wav, BrokenWav,
    ::testing::Values(
        BrokenCase{"RiffSizePastTheEnd", [](WavSpec& s) { s.riffSizeDelta = 2; }, "runs past the end"},
        BrokenCase{"RiffSizeTooSmall", [](WavSpec& s) { s.riffSize = 2; }, "RIFF size 2 is too small"},
        BrokenCase{"DataLengthPastTheEnd", [](WavSpec& s) { s.dataSizeDelta = 100; }, "chunk 'data'"},
        BrokenCase{"DataLengthHuge", [](WavSpec& s) { s.dataSizeDelta = 0xFFFFFF00; }, "chunk 'data'"},
        BrokenCase{"ChunkLengthPastTheEnd",
                   [](WavSpec& s) { s.extraChunk = {'L', 'I', 'S', 'T', 0xFF, 0xFF, 0xFF, 0x7F}; }, "chunk 'LIST'"},
        BrokenCase{"FormatChunkTooShort", [](WavSpec& s) { s.fmtSize = 14; }, "format chunk is 14 bytes"},
        BrokenCase{"CompressedEncoding", [](WavSpec& s) { s.encoding = 2; }, "unsupported encoding 2"},
        BrokenCase{"ExtensibleOfAnUnknownKind",
                   [](WavSpec& s) {
                       // The outer field still holds 0xFFFE, so an error naming 2 shows the inner
                       // encoding was read.
                       s.extensible = true;
                       s.encoding = 2;
                   },
                   "unsupported encoding 2"},
        BrokenCase{"NoChannels", [](WavSpec& s) { s.channels = 0; }, "channel count 0"},
        BrokenCase{"ThreeChannels", [](WavSpec& s) { s.channels = 3; }, "channel count 3"},
        BrokenCase{"ZeroSampleRate", [](WavSpec& s) { s.rate = 0; }, "sample rate 0"},
        BrokenCase{"TwelveBitPcm", [](WavSpec& s) { s.bits = 12; }, "12 bits"},
        BrokenCase{"SixtyFourBitFloat",
                   [](WavSpec& s) {
                       s.encoding = 3;
                       s.bits = 64;
                   },
                   "64 bits"},
        BrokenCase{"WrongBlockAlignment", [](WavSpec& s) { s.blockAlignDelta = 2; }, "block alignment"},
        BrokenCase{"PartialFrame",
                   [](WavSpec& s) {
                       s.channels = 2;
                       // A stereo 16-bit frame is 4 bytes, so these 6 make one and a half.
                       s.data = {1, 2, 3, 4, 5, 6};
                   },
                   "whole number"},
        BrokenCase{"NoFormatChunk", [](WavSpec& s) { s.withFormat = false; }, "data chunk before the format"},
        BrokenCase{"NoDataChunk", [](WavSpec& s) { s.withData = false; }, "no data chunk"},
        BrokenCase{"DataBeforeFormat", [](WavSpec& s) { s.dataFirst = true; }, "data chunk before the format"},
        BrokenCase{"SecondFormatChunk", [](WavSpec& s) { s.extraChunk = FormatChunk(s); }, "second format chunk"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WavTest, RejectsNonWaveInput) {
    AudioClip& clip = Clip();
    std::vector<uint8_t> bytes = BuildWav(WavSpec{});
    std::vector<uint8_t> rifx = bytes;
    rifx[3] = 'X';
    std::vector<uint8_t> avi = bytes;
    std::memcpy(avi.data() + 8, "AVI ", 4);
    for (const auto& input : {std::vector<uint8_t>{}, std::vector<uint8_t>{'R', 'I', 'F', 'F'}, rifx, avi}) {
        std::string error;
        EXPECT_FALSE(clip.LoadWavBytes(input.data(), input.size(), &error));
        EXPECT_EQ(error, "not a RIFF WAVE file");
    }
    EXPECT_FALSE(clip.LoadWavBytes(nullptr, 0));
}

// Each prefix of this 70-byte file must fail. The data is 12 bytes, two frames of 6, and needs no
// padding, so even the last byte cut is a sample byte.
TEST_F(WavTest, RejectsEveryTruncationOfAValidFile) {
    WavSpec spec;
    spec.channels = 2;
    spec.bits = 24;
    spec.data = Encode({0.1, -0.2, 0.3, -0.4}, 1, 24);
    spec.extraChunk = {'L', 'I', 'S', 'T', 5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 0};
    std::vector<uint8_t> bytes = BuildWav(spec);
    AudioClip& clip = Clip();
    for (size_t n = 0; n < bytes.size(); ++n) {
        // A copy of exactly n bytes, so that the sanitizer sees any read past them; once with the
        // original RIFF size, once with one that matches the cut so the chunk checks are reached.
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(clip.LoadWavBytes(prefix.data(), prefix.size())) << "prefix of " << n << " bytes";
        if (n >= 12) {
            // The length field leaves out the first 8 bytes: a cut at 40 bytes gets a length of
            // 32. The file is short enough for the low byte to hold it.
            prefix[4] = static_cast<uint8_t>(n - 8);
            prefix[5] = prefix[6] = prefix[7] = 0;
            EXPECT_FALSE(clip.LoadWavBytes(prefix.data(), prefix.size())) << "resized prefix of " << n << " bytes";
        }
    }
    // Proves the uncut bytes are valid, so the failures above come from the cuts.
    EXPECT_TRUE(clip.LoadWavBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(clip.FrameCount(), 2);
}

TEST_F(WavTest, SetSamplesRefusesShapesItCannotPlay) {
    AudioClip& clip = Clip();
    // Six samples divide evenly by 3, so just the channel count can be at fault.
    EXPECT_THROW(clip.SetSamples(48000, 3, std::vector<int16_t>(6)), ArgumentException);
    EXPECT_THROW(clip.SetSamples(0, 1, std::vector<float>(6)), ArgumentException);
    EXPECT_THROW(clip.SetSamples(48000, 2, std::vector<float>(5)), ArgumentException);
    EXPECT_TRUE(clip.IsEmpty());
    // No sample rate has been accepted, yet the length is 0 and reading a sample gives silence
    // instead of failing.
    EXPECT_EQ(clip.Length(), 0.0);
    EXPECT_EQ(clip.Sample(0, 0), 0.0f);
}

} // namespace
