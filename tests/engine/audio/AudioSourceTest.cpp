/*
 * Checks what an audio source does when it plays, stops, loops, is muted or is disabled, and what
 * it leaves alone on other sources. A typical test makes clips of known length, starts them, runs
 * 1/60 s frames and compares the mixer's voices and its list of play requests. Play keeps one
 * voice per source and replaces it, while PlayOneShot adds a voice of its own that runs beside it.
 * No sound device is opened, so clip time follows the frames or the Render calls exactly.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;
using audiotest::AudioTest;
using Mode = AudioMixer::PlayMode;

namespace {

using AudioSourceTest = AudioTest;

TEST_F(AudioSourceTest, PlayRestartsTheClipFromTheBeginning) {
    AudioClip& music = MakeClip("music", 2.0);
    AudioSource& source = MakeSource("bg", &music);
    source.Play();
    Frames(30);
    EXPECT_NEAR(PositionOf("music"), 0.5, 1e-9);

    source.Play();
    EXPECT_EQ(VoiceNames(), (std::vector<std::string>{"music"})) << "the restart does not add a second voice";
    EXPECT_EQ(PositionOf("music"), 0.0);
    Frames(6);
    EXPECT_NEAR(PositionOf("music"), 0.1, 1e-9);
    ASSERT_EQ(Mixer().Records().size(), 2u);
    // The first request was made at frame 0, the restart after 30 frames.
    EXPECT_EQ(Mixer().Records()[1].frame, 30);
}

TEST_F(AudioSourceTest, PlayReplacesTheClipPlayingButLeavesOneShots) {
    AudioClip& story = MakeClip("story", 5.0);
    AudioClip& battle = MakeClip("battle", 5.0);
    AudioClip& tap = MakeClip("tap", 1.0);
    AudioSource& source = MakeSource("bg", &story);
    source.Play();
    source.PlayOneShot(&tap);
    Frames(3);

    source.SetClip(&battle);
    EXPECT_EQ(VoiceNames(), (std::vector<std::string>{"story", "tap"})) << "a new clip waits for the next Play";
    // Voices are listed oldest first, so the replacement comes after the one-shot that was already
    // sounding.
    source.Play();
    EXPECT_EQ(VoiceNames(), (std::vector<std::string>{"tap", "battle"}));
    EXPECT_TRUE(source.IsPlaying());

    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "playing no clip stops the old one";
    EXPECT_EQ(VoiceNames(), (std::vector<std::string>{"tap"}));
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMusicEachAtItsOwnVolume) {
    AudioClip& music = MakeClip("music", 10.0);
    AudioClip& tap = MakeClip("tap", 0.5);
    AudioClip& blink = MakeClip("blink", 0.5, 44100);
    AudioSource& bg = MakeSource("bg", &music);
    AudioSource& sfx = MakeSource("sfx");
    bg.SetLoop(true);
    bg.SetVolume(0.8f);
    sfx.SetVolume(0.5f);
    Frames(2);

    bg.Play();
    sfx.PlayOneShot(&tap, 1.0f);
    // The scale may go above 1: 0.5 * 1.5 = 0.75 is recorded, not the source volume of 0.5.
    sfx.PlayOneShot(&blink, 1.5f);
    bg.PlayOneShot(&tap, 0.5f);
    EXPECT_EQ(VoiceNames(), (std::vector<std::string>{"music", "tap", "blink", "tap"}));
    EXPECT_TRUE(bg.IsPlaying()) << "a one-shot on the music source does not stop the music";
    EXPECT_FALSE(sfx.IsPlaying()) << "one-shots are not the source's clip";

    const auto& r = Mixer().Records();
    ASSERT_EQ(r.size(), 4u);
    // Compares one record with its expected fields; the trace adds the index to a failure. Volume
    // is source volume times scale, and a one-shot is recorded as not looping even on the looping
    // bg source.
    auto expect = [&](size_t i, const char* source, const char* clip, float volume, Mode mode, bool loop) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r[i].sourceName, source);
        EXPECT_EQ(r[i].clip, clip);
        EXPECT_FLOAT_EQ(r[i].volume, volume);
        EXPECT_EQ(r[i].mode, mode);
        EXPECT_EQ(r[i].loop, loop);
        EXPECT_EQ(r[i].frame, 2);
    };
    expect(0, "bg", "music", 0.8f, Mode::Play, true);
    expect(1, "sfx", "tap", 0.5f, Mode::OneShot, false);
    expect(2, "sfx", "blink", 0.75f, Mode::OneShot, false);
    expect(3, "bg", "tap", 0.4f, Mode::OneShot, false);
    EXPECT_EQ(r[1].source.Get(), &sfx);

    Frames(30);
    EXPECT_EQ(VoiceNames(), (std::vector<std::string>{"music"})) << "the one-shots end with their clips";
    EXPECT_TRUE(bg.IsPlaying());
}

TEST_F(AudioSourceTest, SourceVolumeScalesOneShotsAndApplyWhileTheyPlay) {
    AudioClip& clip = MakeClip("tone", 1.0, 48000, 0.8f);
    AudioSource& sfx = MakeSource("sfx");
    sfx.SetVolume(0.5f);
    sfx.PlayOneShot(&clip, 0.5f);
    std::vector<float> out = Render(4);
    EXPECT_FLOAT_EQ(out[0], 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.8f * 0.5f * 0.5f);

    sfx.SetVolume(1.0f);
    out = Render(4);
    // Index 6 is the left sample of the fourth frame. The voice started at half volume, so the
    // change reaches a sound already playing.
    EXPECT_FLOAT_EQ(out[6], 0.8f * 0.5f);
    sfx.SetVolume(3.0f);
    EXPECT_EQ(sfx.Volume(), 1.0f);
    sfx.SetVolume(-1.0f);
    EXPECT_EQ(sfx.Volume(), 0.0f);
}

TEST_F(AudioSourceTest, MutedSourceKeepsTimeButMakesNoSound) {
    AudioClip& clip = MakeClip("tone", 1.0);
    AudioSource& source = MakeSource("bg", &clip);
    source.SetMuted(true);
    source.Play();
    EXPECT_TRUE(Mixer().Records().back().muted);
    // 480 output frames are 0.01 s, and index 959 is the last sample written. The position moves
    // as if the source were heard, so unmuting picks up in step.
    std::vector<float> out = Render(480);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[959], 0.0f);
    EXPECT_NEAR(PositionOf("tone"), 0.01, 1e-12);

    source.SetMuted(false);
    out = Render(1);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
}

// --- Clip end and loop -------------------------------------------------------------------------------

struct EndCase {
    // The clip's own rate; its length stays 0.1 s, so all cases share the same frame counts.
    int rate;
    bool loop;
    bool oneShot;
};

class ClipEnd : public AudioTest, public ::testing::WithParamInterface<EndCase> {};
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.rate << " Hz" << (c.loop ? ", loop" : "") << (c.oneShot ? ", one-shot" : "");
}

// A 0.1 s clip lasts six frames of 1/60 s at any sample rate.
TEST_P(ClipEnd, EndsOnTheFrameTheClipRunsOutUnlessLooping) {
    const EndCase& c = GetParam();
    AudioClip& clip = MakeClip("clip", 0.1, c.rate);
    AudioSource& source = MakeSource("s", &clip);
    source.SetLoop(c.loop);
    if (c.oneShot) {
        source.PlayOneShot(&clip);
    } else {
        source.Play();
    }
    Frames(5);
    EXPECT_EQ(Mixer().VoiceCount(), 1u);
    // IsPlaying answers for Play alone, so it stays false while a one-shot sounds.
    EXPECT_EQ(source.IsPlaying(), !c.oneShot);
    Frames(1);
    // SetLoop has no effect on one-shots: they end after one pass.
    const bool sounding = c.loop && !c.oneShot;
    EXPECT_EQ(Mixer().VoiceCount(), sounding ? 1u : 0u);
    EXPECT_EQ(source.IsPlaying(), sounding);
    Frames(14);
    EXPECT_EQ(source.IsPlaying(), sounding);
    if (sounding) {
        EXPECT_NEAR(PositionOf("clip"), 1.0 / 30, 1e-9) << "20 frames into a 6-frame loop";
    }
}

INSTANTIATE_TEST_SUITE_P(Audio, ClipEnd,
                         ::testing::Values(EndCase{48000, false, false}, EndCase{44100, false, false},
                                           EndCase{22050, false, false}, EndCase{48000, true, false},
                                           EndCase{44100, true, false}, EndCase{24000, true, false},
                                           EndCase{44100, false, true}, EndCase{44100, true, true}),
                         [](const auto& info) {
                             // Makes names such as 44100LoopOneShot. GoogleTest accepts just
                             // letters, digits and underscores there and needs each name to be
                             // unique, so the PrintTo text would not do.
                             return std::to_string(info.param.rate) + (info.param.loop ? "Loop" : "Once") +
                                    (info.param.oneShot ? "OneShot" : "Play");
                         });

TEST_F(AudioSourceTest, TurningLoopOffLetsThePlayingClipEnd) {
    AudioClip& clip = MakeClip("clip", 0.1);
    AudioSource& source = MakeSource("s", &clip);
    source.SetLoop(true);
    source.Play();
    // 9 frames are one full round and 3 frames of the next. With loop off the remaining 3 still
    // play: 2 leave it sounding, the third ends it.
    Frames(9);
    EXPECT_TRUE(source.IsPlaying());
    source.SetLoop(false);
    Frames(2);
    EXPECT_TRUE(source.IsPlaying());
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, TimeScaleDoesNotSlowTheSound) {
    AudioClip& clip = MakeClip("clip", 0.1);
    AudioSource& source = MakeSource("s", &clip);
    // A scale of 0 freezes scaled time, yet the 0.1 s clip still ends after its six frames.
    Eng().SetTimeScale(0.0f);
    source.Play();
    Frames(6);
    EXPECT_FALSE(source.IsPlaying());
}

// --- Stopping ----------------------------------------------------------------------------------------

struct SilenceCase {
    const char* name;
    void (*act)(AudioSource&);
};

class SourceSilenced : public AudioTest, public ::testing::WithParamInterface<SilenceCase> {};
void PrintTo(const SilenceCase& c, std::ostream* os) {
    *os << c.name;
}

// Both clips last 5 s, so in two frames no voice can end by itself and one that is missing was
// silenced by the action. The object has a parent because two cases act on the parent.
TEST_P(SourceSilenced, StopsTheClipAndEveryOneShot) {
    AudioClip& music = MakeClip("music", 5.0);
    AudioClip& tap = MakeClip("tap", 5.0);
    GameObject& parent = GameObject::Create("parent");
    GameObject& go = GameObject::Create("bg", parent.GetTransform());
    AudioSource& source = go.AddComponent<AudioSource>();
    AudioSource& other = MakeSource("other", &music);
    source.SetClip(&music);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(&tap);
    other.Play();
    Frames(1);

    // Some actions destroy the source, so from here on just the other source is used. The frame
    // that follows gives every action the same time to take effect.
    GetParam().act(source);
    Frames(1);
    EXPECT_EQ(VoiceNames(), (std::vector<std::string>{"music"}));
    // Both sources play the same clip, so the name alone does not tell which one is left.
    EXPECT_EQ(Mixer().Voices()[0].source.Get(), &other) << "another source is not touched";
}

INSTANTIATE_TEST_SUITE_P(
    Audio, SourceSilenced,
    ::testing::Values(
        SilenceCase{"Stop", [](AudioSource& s) { s.Stop(); }},
        SilenceCase{"DisableComponent", [](AudioSource& s) { s.SetEnabled(false); }},
        SilenceCase{"DeactivateObject", [](AudioSource& s) { s.GetGameObject().SetActive(false); }},
        SilenceCase{"DeactivateParent", [](AudioSource& s) { s.GetGameObject().Parent()->SetActive(false); }},
        SilenceCase{"DestroyComponent", [](AudioSource& s) { Destroy(&s); }},
        SilenceCase{"DestroyObject", [](AudioSource& s) { Destroy(&s.GetGameObject()); }},
        SilenceCase{"DestroyParentImmediately", [](AudioSource& s) { DestroyImmediate(s.GetGameObject().Parent()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, ReenablingDoesNotResumeAndADisabledSourceRefusesToPlay) {
    AudioClip& clip = MakeClip("clip", 5.0);
    AudioSource& source = MakeSource("bg", &clip);
    source.Play();
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(&clip);
    // The disable ended the first voice, and the two refused calls add a warning each but no voice
    // and no record, so the one record is from the first Play.
    EXPECT_EQ(Mixer().VoiceCount(), 0u);
    EXPECT_EQ(Mixer().Records().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "disabled audio source ('bg')"));

    source.SetEnabled(true);
    EXPECT_FALSE(source.IsPlaying());
    source.PlayOneShot(nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "without a clip"));
    EXPECT_EQ(Mixer().VoiceCount(), 0u);
}

TEST_F(AudioSourceTest, PlayOnCreatePlaysWhenFirstEnabledOnly) {
    AudioClip& clip = MakeClip("music", 5.0);
    GameObject& go = GameObject::Create("bg");
    // Deactivated before the component is added, so the first enable comes after the clip, loop
    // and flag are set.
    go.SetActive(false);
    AudioSource& source = go.AddComponent<AudioSource>();
    source.SetClip(&clip);
    source.SetLoop(true);
    source.SetPlayOnCreate(true);
    // Same clip without the flag, added to an active object: being enabled is not enough to start
    // it.
    AudioSource& quiet = GameObject::Create("quiet").AddComponent<AudioSource>();
    quiet.SetClip(&clip);
    Frames(3);
    EXPECT_FALSE(source.IsPlaying());

    go.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(quiet.IsPlaying());
    ASSERT_EQ(Mixer().Records().size(), 1u);
    EXPECT_EQ(Mixer().Records()[0].frame, 3);
    EXPECT_TRUE(Mixer().Records()[0].loop);

    go.SetActive(false);
    go.SetActive(true);
    EXPECT_FALSE(source.IsPlaying()) << "only the first enable plays";
}

TEST_F(AudioSourceTest, PlayOnCreateInATemplatePlaysInsideInstantiate) {
    AudioClip& clip = MakeClip("music", 5.0);
    // The builder holds clip by reference, so the clip must outlive each Instantiate of this
    // template.
    Template& t = Eng().RegisterTemplate("Music", [&clip]() -> GameObject& {
        GameObject& go = GameObject::Create("music");
        auto& s = go.AddComponent<AudioSource>();
        s.SetClip(&clip);
        s.SetPlayOnCreate(true);
        return go;
    });
    AudioSource* source = Instantiate(t).GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // No frame has run since Instantiate, so playback must have started inside that call.
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, EndingTheEngineWithSoundsPlayingIsClean) {
    AudioClip& clip = MakeClip("music", 5.0);
    AudioSource& source = MakeSource("bg", &clip);
    source.Play();
    source.PlayOneShot(&clip);
    // A source that never played has no voice to give up, and ending the engine must cope with
    // that as well.
    GameObject::Create("never").AddComponent<AudioSource>();
    Frames(1);
    Eng().Quit();
    EXPECT_EQ(Mixer().VoiceCount(), 0u);
}

} // namespace
