/*
 * Checks the effect player, the music player, the sound table and the audio event through what the
 * mixer recorded and which voices it holds. The helpers build the objects by hand, with generated
 * clips whose names make them recognisable in the play records. Effects add up as separate voices,
 * while the music has a single voice that each call replaces. Objects with authored fields are
 * created inactive, filled in and then activated, because their setup reads those fields.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/sound/AudioSFXEvent.h"
#include "game/sound/AudioSFXEventListener.h"
#include "game/sound/SFXController.h"
#include "game/sound/SoundBG.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundMusic.h"
#include "tests/support/Fixture.h"

namespace {

using Dev::Scripts::Controller::AudioSfx;
using Dev::Scripts::Controller::SFXController;
using Dev::Scripts::Controller::SoundManager;
using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::GameObject;
using Sorvane::Scripts::Sound::SoundBG;

class SoundPlayersTest : public testsupport::EngineTest {
protected:
    // Makes a mono clip of constant level at 48000 samples per second, so 30 seconds are 1,440,000
    // samples. The clip belongs to the engine's assets and the entry only points to it.
    AudioSfx Entry(const std::string& name, float volume, double seconds = 1.0) {
        auto& clip = Eng().CreateAsset<AudioClip>(name);
        clip.SetSamples(48000, 1, std::vector<float>(static_cast<size_t>(seconds * 48000), 0.5f));
        return AudioSfx{&clip, volume};
    }
    SFXController& MakeEffects() {
        GameObject& go = GameObject::Create("SFX");
        auto& source = go.AddComponent<AudioSource>();
        auto& sfx = go.AddComponent<SFXController>();
        // The player sounds through this source, so it is set before a test plays anything.
        sfx.mainAudio = &source;
        return sfx;
    }
    SoundBG& MakeMusic(SoundManager& table) {
        GameObject& go = GameObject::Create("SoundBG");
        go.SetActive(false); // authored fields are in place before its creation step, as a scene sets them
        auto& source = go.AddComponent<AudioSource>();
        source.SetLoop(true);
        auto& bg = go.AddComponent<SoundBG>();
        bg.soundManager = &table;
        bg.audioSource = &source;
        // Activation triggers the creation step, which by now finds both the table and the source.
        go.SetActive(true);
        return bg;
    }
    // A reference to the mixer's own list: it grows with each play and is empty again after
    // ClearRecords.
    const std::deque<AudioMixer::PlayRecord>& Records() { return AudioMixer::Current().Records(); }
};

TEST_F(SoundPlayersTest, ANewEntryHasFullVolume) {
    EXPECT_EQ(AudioSfx{}.volume, 1.0f);
}

TEST_F(SoundPlayersTest, TwoEffectsInOneFrameBothSoundEachAtItsOwnVolume) {
    SFXController& sfx = MakeEffects();
    sfx.PlayAudioOneShot(Entry("tap", 0.5f));
    sfx.PlayAudioOneShot(Entry("score", 1.5f));
    ASSERT_EQ(Records().size(), 2u);
    EXPECT_EQ(Records()[0].clip, "tap");
    EXPECT_FLOAT_EQ(Records()[0].volume, 0.5f);
    EXPECT_EQ(Records()[1].clip, "score");
    // A volume above 1 arrives unchanged; it is not capped at full volume.
    EXPECT_FLOAT_EQ(Records()[1].volume, 1.5f);
    EXPECT_EQ(Records()[1].mode, AudioMixer::PlayMode::OneShot);
    // Two voices at once show that the second effect did not cut off the first.
    EXPECT_EQ(AudioMixer::Current().VoiceCount(), 2u);
}

TEST_F(SoundPlayersTest, TheRandomFormDrawsEveryIndexOfTheListAndNoneBeyond) {
    SFXController& sfx = MakeEffects();
    std::vector<AudioSfx> one{Entry("only", 1)};
    for (int i = 0; i < 5; ++i) {
        // With a single entry the only valid index is 0, so a draw one past the end would show in
        // these five plays.
        sfx.PlayAudioOneShot(one);
    }
    for (const auto& r : Records()) {
        EXPECT_EQ(r.clip, "only");
    }
    AudioMixer::Current().ClearRecords();
    std::vector<AudioSfx> three{Entry("b0", 1), Entry("b1", 1), Entry("b2", 1)};
    std::set<std::string> heard;
    // With even draws the chance that one of the three clips is never heard in 200 plays is about
    // 3 * (2/3)^200, which is practically zero.
    for (int i = 0; i < 200; ++i) {
        sfx.PlayAudioOneShot(three);
    }
    for (const auto& r : Records()) {
        heard.insert(r.clip);
    }
    // Equality of the sets checks both directions: each clip was drawn, and nothing else was.
    EXPECT_EQ(heard, (std::set<std::string>{"b0", "b1", "b2"}));
    AudioMixer::Current().ClearRecords();
    sfx.PlayAudioOneShot(std::vector<AudioSfx>{});
    EXPECT_TRUE(Records().empty()) << "an empty list plays nothing";
}

TEST_F(SoundPlayersTest, TheMusicPlayerPublishesItsTableAndLivesAcrossSceneLoads) {
    auto& table = Eng().CreateAsset<SoundManager>("SoundManager");
    SoundBG& bg = MakeMusic(table);
    // Nothing here sets the instance by hand: bringing the music player to life publishes the
    // table it was given.
    EXPECT_EQ(SoundManager::Instance(), &table);
    EXPECT_EQ(bg.GetGameObject().GetScene(), Eng().KeepAliveScene());
    EXPECT_EQ(SoundBG::Instance(), &bg) << "found by search, not registered";
    SFXController& sfx = MakeEffects();
    EXPECT_EQ(sfx.GetGameObject().GetScene(), Eng().KeepAliveScene());

    GameObject& keep = GameObject::Create("Music");
    keep.AddComponent<Sorvane::Scripts::Sound::SoundMusic>();
    // This player moves to the lasting scene later than the two above, which are there as soon as
    // they have been made.
    EXPECT_NE(keep.GetScene(), Eng().KeepAliveScene()) << "only from its first frame";
    Frames(1);
    EXPECT_EQ(keep.GetScene(), Eng().KeepAliveScene());
}

TEST_F(SoundPlayersTest, PlayAudioReplacesTheMusicAndRestartsTheSameClip) {
    auto& table = Eng().CreateAsset<SoundManager>("SoundManager");
    table.BGStory = Entry("story", 0.7f, 30);
    table.BGBattle = Entry("battle", 0.9f, 30);
    SoundBG& bg = MakeMusic(table);
    bg.PlayAudio(table.BGStory);
    Eng().RunFor(2.0);
    // Gives -1 unless exactly one voice is playing, so the position checks below also fail if the
    // old music goes on beside the new.
    auto position = [] {
        auto voices = AudioMixer::Current().Voices();
        return voices.size() == 1 ? voices[0].position : -1.0;
    };
    EXPECT_GT(position(), 1.5);
    bg.PlayAudio(table.BGStory);
    // No frame runs between the call and this check, so a restarted clip stands at exactly 0,
    // while one left playing would still be past 1.5.
    EXPECT_EQ(position(), 0.0) << "the same clip starts over";
    bg.PlayAudio(table.BGBattle);
    auto voices = AudioMixer::Current().Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices[0].clip, "battle");
    // The entry's volume is put on the source itself, so it changes with the clip.
    EXPECT_FLOAT_EQ(bg.audioSource->Volume(), 0.9f);
    EXPECT_TRUE(Records().back().loop) << "looping is the source's own setting";
}

TEST_F(SoundPlayersTest, AnAuthoredAudioEventReachesTheEffectPlayer) {
    auto& event = Eng().CreateAsset<Sorvane::Events::AudioSFXEvent>("flashEvent");
    SFXController& sfx = MakeEffects();
    GameObject& go = GameObject::Create("Listener");
    // Kept inactive until the event and the response are set, so the listener comes alive with
    // both in place.
    go.SetActive(false);
    auto& listener = go.AddComponent<Sorvane::Scripts::Events::AudioSFXEventListener>();
    listener.event = &event;
    // PlayAudioOneShot exists for a single entry and for a list. The cast names the parameter type
    // and so picks the form for a single entry.
    listener.response.AddAuthored(
        sfx, static_cast<void (SFXController::*)(const AudioSfx&)>(&SFXController::PlayAudioOneShot));
    go.SetActive(true);
    event.Raise(Entry("flash", 0.8f));
    // One record after one raise: the response ran once, with the entry that was passed along.
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].clip, "flash");
    EXPECT_FLOAT_EQ(Records()[0].volume, 0.8f);
}

} // namespace
