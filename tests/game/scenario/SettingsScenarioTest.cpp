/*
 * Switches music, sound and vibration off and on in the settings popup and checks the effect
 * rather than only the flag. For the two audio settings the mixer's real output is rendered and
 * its peak measured; for vibration a request must be refused. Each case runs through three stages:
 * off in the running game, still off after a restart, and on again after a second tap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "framework/events/Event.h"
#include "framework/variables/BooleanVariable.h"
#include "game/sound/SFXController.h"
#include "game/sound/SoundBG.h"
#include "game/sound/SoundManager.h"
#include "game/sound/Vibration.h"
#include "game/ui/SettingsPopup.h"
#include "tests/game/scenario/GameFixture.h"

namespace {

using Sorvane::Variables::BooleanVariable;

/// Counts the raises of an event while it lives.
class Counter : public Sorvane::Events::IEventListener<void> {
public:
    void OnEventRaised() override { ++count; }
    int count = 0;
};

// One toggle of the popup. The button name is used for the tap, to pick the image whose tint is
// checked, and as the name of the test case.
struct ToggleCase {
    const char* button;
    const char* setting;
    const char* bus; ///< empty: vibration
};

class SettingsScenarioTest : public gametest::GameTest, public ::testing::WithParamInterface<ToggleCase> {
protected:
    void BootHome() {
        Boot();
        Asset<BooleanVariable>(content::assets::kFirstPlay).SetValue(false);
        Reboot();
        ASSERT_EQ(Scene(), "HomeScene");
    }
    // The settings are stored inverted: true means switched off, so a fresh game reads false.
    bool Off() { return Asset<BooleanVariable>(GetParam().setting).Value(); }
    /// Peak level of the next output of the mixer, after starting a sound on the bus.
    float Level() {
        using Dev::Scripts::Controller::SoundManager;
        if (std::string(GetParam().bus) == content::assets::kSfxBus) {
            // Only the effect: the music would be heard whatever the sound setting.
            Sorvane::Scripts::Sound::SoundBG::Instance()->audioSource->Stop();
            Dev::Scripts::Controller::SFXController::Instance()->PlayAudioOneShot(SoundManager::Instance()->Score);
        }
        // The buffer holds two samples for each of the 4800 rendered frames, 9600 floats in all,
        // while Render is given the number of frames.
        std::vector<float> out(4800 * 2);
        engine::AudioMixer::Current().Render(out.data(), 4800);
        float peak = 0;
        for (float v : out) {
            // Samples swing around zero, so the absolute value is needed for a loud negative one
            // to count.
            peak = std::max(peak, std::fabs(v));
        }
        return peak;
    }
};

TEST_P(SettingsScenarioTest, EachToggleFlipsTintsRaisesSavesAndReallySilences) {
    BootHome();
    const bool hasBus = *GetParam().bus != '\0';
    if (hasBus) {
        // Without this check the silence measured later would prove nothing, as the bus might
        // never have carried a sound.
        EXPECT_GT(Level(), 0.01f) << "audible before";
    }
    Counter clicks;
    auto& clickEvent = Asset<Sorvane::Events::Event>(content::assets::kButtonClickEvent);
    clickEvent.AddListener(&clicks);
    Tap("SettingsButton");
    Eng().RunFor(0.5);
    // The toggle flips the flag, so the test has to start from "on" for the expected results to
    // hold.
    ASSERT_FALSE(Off());
    Tap(GetParam().button);
    EXPECT_TRUE(Off());
    EXPECT_EQ(clicks.count, 1);
    auto* popup = Eng().FindFirstObjectOfType<Dev::Scripts::UI::SettingsPopup>();
    ASSERT_NE(popup, nullptr);
    // The image is chosen by button name, and any name other than Music or Sound falls through to
    // vibration.
    engine::SpriteImage* image = std::string(GetParam().button) == "Music"   ? popup->musicBtn.Get()
                                 : std::string(GetParam().button) == "Sound" ? popup->soundBtn.Get()
                                                                             : popup->vibrationBtn.Get();
    EXPECT_EQ(image->GetColor(), popup->disableColor);
    if (hasBus) {
        // Compared with exact zero: even a faint remainder of the sound would fail.
        EXPECT_EQ(Level(), 0.0f) << "silent once switched off";
        EXPECT_EQ(engine::AudioMixer::Current().BusVolume(GetParam().bus), 0.0f);
    } else {
        EXPECT_FALSE(Dev::Scripts::Controller::Vibration::Request());
    }
    // The listener is a local of this test and is taken off before the restart, while the event it
    // was added to is still the current one.
    clickEvent.RemoveListener(&clicks);

    // The setting survives a restart and silences from the start.
    Restart();
    Boot();
    EXPECT_TRUE(Off());
    if (!hasBus) {
        EXPECT_FALSE(Dev::Scripts::Controller::Vibration::Request());
    } else if (std::string(GetParam().bus) == content::assets::kSfxBus) {
        EXPECT_EQ(Level(), 0.0f);
    } else {
        EXPECT_EQ(Level(), 0.0f);
        // The music changing clip sets the source's volume; the bus stays silent.
        using Dev::Scripts::Controller::SoundManager;
        // Both clips are tried in turn, since each change of clip brings a volume of its own that
        // must not get past the silent bus.
        Sorvane::Scripts::Sound::SoundBG::Instance()->PlayAudio(SoundManager::Instance()->BGBattle);
        EXPECT_EQ(Level(), 0.0f);
        Sorvane::Scripts::Sound::SoundBG::Instance()->PlayAudio(SoundManager::Instance()->BGStory);
        EXPECT_EQ(Level(), 0.0f);
    }

    // A second tap switches it back on.
    Tap("SettingsButton");
    Eng().RunFor(0.5);
    Tap(GetParam().button);
    EXPECT_FALSE(Off());
    if (hasBus) {
        EXPECT_GT(Level(), 0.01f);
    } else {
        EXPECT_TRUE(Dev::Scripts::Controller::Vibration::Request());
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Toggles, SettingsScenarioTest,
    ::testing::Values(ToggleCase{"Music", content::assets::kMusicSetting, content::assets::kMusicBus},
                      ToggleCase{"Sound", content::assets::kSoundSetting, content::assets::kSfxBus},
                      ToggleCase{"Vibration", content::assets::kVibrationSetting, ""}),
    [](const auto& info) { return std::string(info.param.button); });

} // namespace
