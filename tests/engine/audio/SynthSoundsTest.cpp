// The build-time synthesiser's sounds, written as the tool writes them and read back with the engine's loader.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "tests/support/Fixture.h"
#include "tools/synth/Sounds.h"

using namespace engine;

namespace {

/// Rendered once for the whole suite: the music takes a moment in a sanitizer build.
const std::vector<synth::Sound>& AllSounds() {
    // The function-local static runs GameSounds on the first call and hands out the same vector
    // afterwards, so references and pointers into it stay valid for later tests.
    static const std::vector<synth::Sound> sounds = synth::GameSounds();
    return sounds;
}

// Linear search by exact file name. The result points into the cached vector and is owned by it; a
// name that was not made gives null.
const synth::Sound* FindSound(const std::string& file) {
    for (const auto& s : AllSounds()) {
        if (s.file == file) {
            return &s;
        }
    }
    return nullptr;
}

struct SoundCase {
    const char* file;
    int channels;
    // Expected length, checked to within one frame at 44100 Hz.
    double seconds;
    // Picks the check on the clip's ends: a smooth wrap for loops, rest at both ends for
    // one-shots.
    bool loop;
};

// This table drives the parameterised test and is also the expected set in
// AreExactlyTheFilesTheBuildLists, so a new sound needs a row here. The 60.0 keeps the last length
// in floating point: 80 * 60.0 / 144 is 33.33 seconds, where integers would give 33.
const SoundCase kSounds[] = {
    {"tap.wav", 1, 0.07, false},   {"flippage.wav", 1, 0.4, false}, {"blink1.wav", 1, 0.9, false},
    {"blink2.wav", 1, 0.9, false}, {"blink3.wav", 1, 0.9, false},   {"brush1.wav", 1, 0.5, false},
    {"flash.wav", 1, 0.3, false},  {"spin.wav", 1, 0.06, false},    {"score.wav", 1, 0.2, false},
    {"chime.wav", 1, 1.6, false},  {"bg_story.wav", 2, 36.0, true}, {"bg_battle.wav", 2, 80 * 60.0 / 144, true},
};

class SynthSound : public testsupport::EngineTest, public ::testing::WithParamInterface<SoundCase> {};
// googletest finds this by argument-dependent lookup and prints the file name instead of the
// struct's raw bytes.
void PrintTo(const SoundCase& c, std::ostream* os) {
    *os << c.file;
}

TEST_P(SynthSound, LoadsWithTheEngineAtItsLengthAndIsAudibleButNotClipped) {
    const SoundCase& c = GetParam();
    const synth::Sound* sound = FindSound(c.file);
    ASSERT_NE(sound, nullptr) << c.file << " is not made";
    std::string path = dataDir + "/" + c.file;
    ASSERT_TRUE(synth::WriteWav16(path, *sound));

    AudioClip& clip = Eng().CreateAsset<AudioClip>(c.file);
    std::string error;
    ASSERT_TRUE(clip.LoadWav(path, &error)) << error;
    EXPECT_EQ(clip.SampleRate(), 44100);
    EXPECT_EQ(clip.Channels(), c.channels);
    EXPECT_EQ(clip.Format(), SampleFormat::Int16);
    EXPECT_NEAR(clip.Length(), c.seconds, 1.0 / 44100);

    double peak = 0, sum = 0, squares = 0;
    const auto& s = clip.Int16Samples();
    for (int16_t v : s) {
        // Dividing by 32768 maps the 16-bit range onto -1 to just under 1: -32768 becomes -1 and
        // 32767 becomes 0.99997.
        double x = v / 32768.0;
        peak = std::max(peak, std::abs(x));
        sum += x;
        squares += x * x;
    }
    double n = static_cast<double>(s.size());
    EXPECT_GT(peak, 0.3) << "loud enough to hear";
    EXPECT_LT(peak, 0.99) << "headroom left, nothing clipped";
    // The root mean square catches what the peak check lets through: a single sample of 0.5 in
    // 44100 silent ones has a fine peak but a value of only about 0.0024.
    EXPECT_GT(std::sqrt(squares / n), 0.01) << "not silent";
    EXPECT_LT(std::abs(sum / n), 0.01) << "no offset";

    const int64_t last = clip.FrameCount() - 1;
    for (int ch = 0; ch < c.channels; ++ch) {
        if (c.loop) {
            // The wrap from the last frame to the first is no bigger a step than the steps beside it.
            double seam = std::abs(clip.Sample(0, ch) - clip.Sample(last, ch));
            double beside = std::max(std::abs(clip.Sample(1, ch) - clip.Sample(0, ch)),
                                     std::abs(clip.Sample(last, ch) - clip.Sample(last - 1, ch)));
            // The two 16-bit steps of slack matter when the wave is flat at the wrap: beside is
            // then 0, and rounding alone could make the seam differ.
            EXPECT_LE(seam, 2 * beside + 2.0 / 32768) << "channel " << ch;
        } else {
            // A one-shot starts and ends at rest, or it clicks.
            EXPECT_LT(std::abs(clip.Sample(0, ch)), 0.02);
            EXPECT_LT(std::abs(clip.Sample(last, ch)), 0.02);
        }
    }
}

// Test names may not hold dots or underscores, so the extension is cut and underscores are
// dropped: "bg_story.wav" becomes "bgstory".
INSTANTIATE_TEST_SUITE_P(Synth, SynthSound, ::testing::ValuesIn(kSounds), [](const auto& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
    return name;
});

TEST(SynthSounds, AreExactlyTheFilesTheBuildLists) {
    std::set<std::string> made, listed;
    for (const auto& s : AllSounds()) {
        // A set would swallow a repeated name, so the insert result is checked to report
        // duplicates.
        EXPECT_TRUE(made.insert(s.file).second) << "two sounds named " << s.file;
    }
    for (const auto& c : kSounds) {
        listed.insert(c.file);
    }
    EXPECT_EQ(made, listed);
}

// Renders two sounds afresh and compares their encoded bytes with the cached ones, so state
// carried from one rendering to the next would show as a difference.
TEST(SynthSounds, AreTheSameOnEveryRun) {
    EXPECT_EQ(synth::EncodeWav16(synth::Flippage()), synth::EncodeWav16(*FindSound("flippage.wav")));
    EXPECT_EQ(synth::EncodeWav16(synth::Blink(2)), synth::EncodeWav16(*FindSound("blink2.wav")));
}

// Zero crossings before the chime's second note rise with its pitch.
TEST(SynthSounds, BlinksRiseInPitch) {
    auto crossings = [](const synth::Sound& s) {
        int n = 0;
        // Only the first 0.05 seconds are scanned. Starting at 1 gives each sample a predecessor,
        // and since the blinks are mono, neighbouring samples are neighbouring frames.
        for (size_t i = 1; i < static_cast<size_t>(0.05 * synth::kSampleRate); ++i) {
            // Adds 1 when the sign changes between neighbours; a sample of exactly 0 counts as
            // positive.
            n += (s.samples[i - 1] < 0) != (s.samples[i] < 0);
        }
        return n;
    };
    int one = crossings(*FindSound("blink1.wav"));
    int two = crossings(*FindSound("blink2.wav"));
    int three = crossings(*FindSound("blink3.wav"));
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
}

} // namespace
