/*
 * Checks which clips the dress-up plays by reading the audio mixer's records. SetUp installs a
 * sound table with generated clips and an effects controller with its audio source, and both have
 * to exist before a test makes a sound. Clips are named after their table entries, so a recorded
 * name tells which entry was used.
 */
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/gameplay/ClickManager.h"
#include "game/gameplay/DressUpSounds.h"
#include "game/sound/SFXController.h"
#include "game/sound/SoundManager.h"
#include "tests/support/Fixture.h"

namespace {

using Dev::Scripts::Controller::AudioSfx;
using Dev::Scripts::Controller::SFXController;
using Dev::Scripts::Controller::SoundManager;

class DressUpSoundTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        auto& table = Eng().CreateAsset<SoundManager>("SoundManager");
        table.Tap = Entry("tap");
        // Blink takes a list. With one clip in it, the recorded name does not depend on which
        // element gets picked.
        table.Blink = {Entry("blink")};
        table.Brush1 = Entry("brush1");
        table.Flippage = Entry("flippage");
        SoundManager::SetInstance(&table);
        engine::GameObject& go = engine::GameObject::Create("SFX");
        auto& source = go.AddComponent<engine::AudioSource>();
        go.AddComponent<SFXController>().mainAudio = &source;
    }
    AudioSfx Entry(const std::string& name) {
        auto& clip = Eng().CreateAsset<engine::AudioClip>(name);
        // 4800 mono samples at 48000 a second make a tenth of a second of constant signal.
        clip.SetSamples(48000, 1, std::vector<float>(4800, 0.5f));
        return AudioSfx{&clip, 1};
    }
    // Keeps the order of the records, so a comparison with a list checks sequence and number
    // together.
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const auto& r : engine::AudioMixer::Current().Records()) {
            out.push_back(r.clip);
        }
        return out;
    }
};

TEST_F(DressUpSoundTest, EveryPressAnywherePlaysTheTapOnce) {
    engine::GameObject::Create("Clicks").AddComponent<Dev::Scripts::GamePlay::ClickManager>();
    Frames(1);
    Input().InjectDown({100, 100});
    Frames(1);
    // The button stays down for these frames, so a tap played per frame instead of per press would
    // add names to the list.
    Frames(3); // held: no further taps
    Input().InjectUp({100, 100});
    Frames(1);
    // A second press far from the first shows that the position does not matter.
    Input().InjectTap({900, 1500});
    Frames(1);
    EXPECT_EQ(Played(), (std::vector<std::string>{"tap", "tap"}));
}

TEST_F(DressUpSoundTest, TheDressUpEffectsComeFromTheirTableEntries) {
    Dev::Scripts::GamePlay::PlayBlink();
    Dev::Scripts::GamePlay::PlayBrush();
    Dev::Scripts::GamePlay::PlayFlippage();
    EXPECT_EQ(Played(), (std::vector<std::string>{"blink", "brush1", "flippage"}));
}

} // namespace
