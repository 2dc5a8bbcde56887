/*
 * Checks the mixer by rendering samples into a buffer and comparing them with computed values,
 * then checks its two outputs, a sound device and a silent one. Render moves the voices by output
 * frames at 48000 a second, while Frames lets the engine's own frames move them. The silent output
 * also keeps a list of play requests, which the device tests read.
 */
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/audio/AudioFixture.h"

using namespace engine;
using audiotest::AudioTest;

namespace {

using AudioMixerTest = AudioTest;

// Left is (0.2 * 0.5 + 0.3 * 0.5) * 0.8 = 0.2 and right is (-0.2 + 0.15) * 0.8 = -0.04; the mono
// clip feeds both sides.
TEST_F(AudioMixerTest, SumsVoicesWithSourceVolumeOneShotScaleAndMasterVolume) {
    AudioClip& stereo = MakeClip("stereo", 1.0, 48000, 0.2f, 2, -0.4f);
    AudioClip& mono = MakeClip("mono", 1.0, 48000, 0.3f);
    AudioSource& a = MakeSource("a");
    AudioSource& b = MakeSource("b");
    a.SetVolume(0.5f);
    a.PlayOneShot(&stereo);
    b.PlayOneShot(&mono, 0.5f);
    Mixer().SetMasterVolume(0.8f);
    std::vector<float> out = Render(3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], (0.2f * 0.5f + 0.3f * 0.5f) * 0.8f);
        EXPECT_FLOAT_EQ(out[2 * i + 1], (-0.4f * 0.5f + 0.3f * 0.5f) * 0.8f);
    }
    Mixer().SetMasterVolume(7.0f);
    EXPECT_EQ(Mixer().MasterVolume(), 1.0f);
}

TEST_F(AudioMixerTest, ABusVolumeScalesOnlyTheSourcesOnItAndAppliesToVoicesAlreadySounding) {
    AudioClip& clip = MakeClip("c", 1.0, 48000, 0.5f);
    AudioSource& music = MakeSource("music", &clip);
    AudioSource& other = MakeSource("other");
    music.SetBus("Music");
    music.Play();
    other.PlayOneShot(&clip, 0.5f);
    EXPECT_EQ(Mixer().BusVolume("Music"), 1.0f) << "a bus never set plays at full volume";
    // The clip gives 0.5. The music source plays it at full volume and the other at half, so bus
    // volumes 0 and 0.5 leave 0.25 and 0.5 in the sum.
    Mixer().SetBusVolume("Music", 0.0f);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.25f) << "only the source off the bus still sounds";
    Mixer().SetBusVolume("Music", 0.5f);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.25f + 0.25f);
    Mixer().SetBusVolume("Music", 3.0f);
    EXPECT_EQ(Mixer().BusVolume("Music"), 1.0f);
}

TEST_F(AudioMixerTest, OverwritesTheBufferAndClipsTheSumToFullScale) {
    // Render prefills its buffer with -9, so zeros here were written by the mixer rather than left
    // over.
    EXPECT_EQ(Render(2), std::vector<float>(4, 0.0f)) << "nothing playing renders silence";
    AudioClip& loud = MakeClip("loud", 1.0, 48000, 0.9f, 2, -0.9f);
    AudioSource& s = MakeSource("s");
    // Three voices add up to 2.7 and -2.7, which must be held at full scale.
    for (int i = 0; i < 3; ++i) {
        s.PlayOneShot(&loud);
    }
    EXPECT_EQ(Render(2), (std::vector<float>{1.0f, -1.0f, 1.0f, -1.0f}));
}

class Resampling : public AudioTest, public ::testing::WithParamInterface<int> {};

// Linear interpolation reproduces a ramp exactly, so any other step or a nearest-sample pick shows.
TEST_P(Resampling, ReadsTheClipAtItsOwnRateWithLinearInterpolation) {
    const int rate = GetParam();
    AudioClip& ramp = Eng().CreateAsset<AudioClip>("ramp");
    // Long enough for the fastest case: 400 output frames at 96000 Hz read about 800 source
    // samples, so no rate reaches the end.
    std::vector<float> samples(2000);
    for (size_t k = 0; k < samples.size(); ++k) {
        samples[k] = static_cast<float>(k) / 2000.0f;
    }
    ramp.SetSamples(rate, 1, samples);
    MakeSource("s").PlayOneShot(&ramp);
    std::vector<float> out = Render(400);
    for (int j = 0; j < 400; ++j) {
        // Source position times the slope of the ramp: at 24000 Hz, output frame 3 reads position
        // 1.5 and gives 0.00075.
        double expected = static_cast<double>(j) * rate / AudioMixer::kSampleRate / 2000.0;
        ASSERT_NEAR(out[2 * j], expected, 1e-5) << "output frame " << j;
        ASSERT_EQ(out[2 * j], out[2 * j + 1]) << "mono goes to both channels";
    }
}

INSTANTIATE_TEST_SUITE_P(Audio, Resampling, ::testing::Values(8000, 11025, 22050, 24000, 44100, 48000, 96000));

TEST_F(AudioMixerTest, ALoopBlendsItsLastFrameIntoItsFirstAndAOneShotHoldsItsLast) {
    AudioClip& clip = Eng().CreateAsset<AudioClip>("two");
    // At 24000 Hz each output frame moves half a source frame, so positions run 0, 0.5, 1, 1.5. At
    // 1.5 the loop mixes 0.4 with the first sample, 0.0, to 0.2; the one-shot has no next sample
    // and stays at 0.4.
    clip.SetSamples(24000, 1, std::vector<float>{0.0f, 0.4f});
    AudioSource& looping = MakeSource("loop", &clip);
    looping.SetLoop(true);
    looping.Play();
    std::vector<float> out = Render(8);
    std::vector<float> left;
    for (int i = 0; i < 8; ++i) {
        left.push_back(out[2 * i]);
    }
    const std::vector<float> expected = {0.0f, 0.2f, 0.4f, 0.2f, 0.0f, 0.2f, 0.4f, 0.2f};
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(left[i], expected[i], 1e-6) << i;
    }

    looping.Stop();
    MakeSource("once").PlayOneShot(&clip);
    out = Render(6);
    const std::vector<float> once = {0.0f, 0.2f, 0.4f, 0.4f, 0.0f, 0.0f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(out[2 * i], once[i], 1e-6) << i;
    }
    EXPECT_EQ(Mixer().VoiceCount(), 0u);
}

TEST_F(AudioMixerTest, EmptyClipsEndAtOnce) {
    AudioClip& empty = Eng().CreateAsset<AudioClip>("empty");
    AudioSource& s = MakeSource("s", &empty);
    s.Play();
    s.PlayOneShot(&empty);
    Frames(1);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(Mixer().VoiceCount(), 0u);
}

// --- Sound device -------------------------------------------------------------------------------------

/// Sets SDL's audio driver for one test and puts the old value back.
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) {
            // Copied, because the setenv below may invalidate the pointer getenv returned.
            old_ = old;
        }
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverScope() {
        // A variable that was not set is removed again, which differs from setting it to an empty
        // string.
        if (old_) {
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    std::optional<std::string> old_;
};

TEST_F(AudioMixerTest, DeviceOutputOpensOrFallsBackAndKeepsVoicesMoving) {
    AudioDriverScope driver("dummy");
    AudioClip& clip = MakeClip("music", 5.0);
    AudioSource& s = MakeSource("bg", &clip);
    bool opened = Mixer().OpenDevice();
    // Either result passes, since the driver may not be available; the checks that follow depend
    // on opened.
    EXPECT_EQ(Mixer().CurrentOutput(), opened ? AudioMixer::Output::Device : AudioMixer::Output::Silent);
    if (opened) {
        EXPECT_TRUE(Mixer().OpenDevice()) << "a second open keeps the device";
    } else {
        EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "silently"));
    }
    s.Play();
    Frames(3);
    EXPECT_TRUE(s.IsPlaying());
    double position = PositionOf("music");
    EXPECT_GT(position, 0.0) << "the device was fed or the silent output advanced";
    // How far a device pulls in three frames is not fixed, so the position is just bounded.
    EXPECT_LT(position, 0.5);
    EXPECT_EQ(Mixer().Records().empty(), opened) << "only the silent output records";

    Mixer().CloseDevice();
    EXPECT_EQ(Mixer().CurrentOutput(), AudioMixer::Output::Silent);
    // Six frames are 0.1 s, added to the position read before the device was closed.
    Frames(6);
    EXPECT_NEAR(PositionOf("music"), position + 0.1, 1e-9) << "silent timing resumes";
}

TEST_F(AudioMixerTest, TheSilentOutputKeepsOnlyTheLatestPlayRequests) {
    AudioClip& tap = MakeClip("tap", 0.05);
    AudioSource& s = MakeSource("sfx", &tap);
    // The volume serves as a serial number: with 30 requests more than the list holds, the oldest
    // kept record is number 30. No frame runs, so no voice ends.
    const size_t plays = AudioMixer::kKeptRecords + 30;
    for (size_t i = 0; i < plays; ++i) {
        s.SetVolume(static_cast<float>(i) / static_cast<float>(plays));
        s.PlayOneShot(&tap);
    }
    ASSERT_EQ(Mixer().Records().size(), AudioMixer::kKeptRecords);
    EXPECT_FLOAT_EQ(Mixer().Records().front().volume, 30.0f / static_cast<float>(plays));
    EXPECT_FLOAT_EQ(Mixer().Records().back().volume, static_cast<float>(plays - 1) / static_cast<float>(plays));
    EXPECT_EQ(Mixer().VoiceCount(), plays) << "every request still sounds";
}

TEST_F(AudioMixerTest, AnUnavailableDriverFallsBackToSilentWithAWarning) {
    AudioDriverScope driver("no-such-driver");
    EXPECT_FALSE(Mixer().OpenDevice());
    EXPECT_EQ(Mixer().CurrentOutput(), AudioMixer::Output::Silent);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "playing silently"));
    // A missing driver is a warning and not an error; sound timing goes on without it, so the 0.1
    // s clip below still ends after six frames.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    AudioClip& clip = MakeClip("tap", 0.1);
    AudioSource& s = MakeSource("sfx", &clip);
    s.Play();
    Frames(6);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(Mixer().Records().size(), 1u);
}

} // namespace
