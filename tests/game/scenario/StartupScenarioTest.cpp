/*
 * Starts the application in its different states and checks the first scene, the splash, the
 * music, the spacing of interstitials and the writing of the data file. Tests that must see the
 * start scene or its timing load it themselves and step frames, while the others use Boot, which
 * returns with the game already in a play scene. A later start is made by clearing the first-play
 * flag and starting again.
 */
#include <gtest/gtest.h>

#include "framework/variables/BooleanVariable.h"
#include "game/sound/SoundBG.h"
#include "services/ads/AdMgr.h"
#include "tests/game/scenario/GameFixture.h"

namespace {

using Sorvane::Variables::BooleanVariable;

class StartupScenarioTest : public gametest::GameTest {};

TEST_F(StartupScenarioTest, AFirstStartFillsTheBarOnceAndPlaysTheFirstStoryLevel) {
    // Registering the content returns the scene to begin with. Loading it directly keeps the start
    // scene observable for the next second.
    Eng().LoadScene(content::RegisterContent(Eng()));
    Eng().RunFor(1.0);
    EXPECT_EQ(Scene(), "StartScene") << "the bar takes about three seconds";
    ASSERT_TRUE(WaitForScene("GameScene"));
    EXPECT_EQ(CountLog("ShowInter splash"), 1u) << "the splash is requested exactly once";
    EXPECT_EQ(CountLog("Get Level: 0"), 1u);
    // The log counts the level from 0 and the analytics event from 1, so level 0 is reported as 1.
    EXPECT_NE(ReadFile("analytics.jsonl").find(R"("name":"Play_story_mode","params":[{"int":1,"name":"level"}])"),
              std::string::npos);
    // The story scene hears the music source's own clip, looping, started when it was created.
    auto* music = Sorvane::Scripts::Sound::SoundBG::Instance();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->audioSource->IsPlaying());
    EXPECT_TRUE(music->audioSource->Loop());
    EXPECT_EQ(music->audioSource->Clip()->Name(), "sounds/bg_story.wav");
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(StartupScenarioTest, ALaterStartGoesHome) {
    Boot();
    ASSERT_EQ(Scene(), "GameScene");
    Asset<BooleanVariable>(content::assets::kFirstPlay).SetValue(false);
    Reboot();
    EXPECT_EQ(Scene(), "HomeScene");
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

TEST_F(StartupScenarioTest, TheFirstInterstitialWaitsNinetySecondsOnAFirstStartAndSixtyLater) {
    Eng().LoadScene(content::RegisterContent(Eng()));
    Frames(2); // the start launcher has run
    const double launched = Eng().GameTime();
    ASSERT_TRUE(WaitForScene("GameScene"));
    EXPECT_EQ(AdMgr::TimeDelayAds(), 30);
    // The earliest time for an ad is the stored time plus the spacing. With a spacing of 30, the
    // stored time must be about 60 s after the launch to reach 90.
    EXPECT_NEAR(AdMgr::TimeShowAd() + AdMgr::TimeDelayAds(), launched + 90, 0.1);

    Asset<BooleanVariable>(content::assets::kFirstPlay).SetValue(false);
    Restart();
    Eng().LoadScene(content::RegisterContent(Eng()));
    Frames(2);
    const double relaunched = Eng().GameTime();
    ASSERT_TRUE(WaitForScene("HomeScene"));
    EXPECT_NEAR(AdMgr::TimeShowAd() + AdMgr::TimeDelayAds(), relaunched + 60, 0.1);
}

TEST_F(StartupScenarioTest, TheRemoteSpacingIsCutToWholeSeconds) {
    WriteFile("remote_config.json", R"({"inter_delay": 45.9})");
    Reboot(); // the simulated services read their files when the application starts
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "inter_delay: 45.9"));
    // The fraction is dropped, not rounded: 45.9 gives 45, where rounding would give 46.
    EXPECT_EQ(AdMgr::TimeDelayAds(), 45);
}

TEST_F(StartupScenarioTest, GoingToTheBackgroundInEachPlaySceneWritesTheDataFile) {
    Boot();
    for (const char* scene : {"GameScene", "BattleScene", "HomeScene"}) {
        Eng().LoadScene(scene);
        ASSERT_TRUE(WaitForScene(scene));
        // Removed first, so a file found after the pause can only have been written by the pause.
        RemoveDataFile();
        Eng().SetApplicationPaused(true);
        Frames(1);
        EXPECT_TRUE(DataFileExists()) << scene;
        RemoveDataFile();
        Eng().SetApplicationPaused(false);
        Frames(1);
        EXPECT_FALSE(DataFileExists()) << "coming back writes nothing, in " << scene;
    }
    // The last round of the loop left no file behind, so the one found below comes from quitting.
    Eng().Quit();
    Frames(1);
    EXPECT_TRUE(DataFileExists()) << "quitting writes it too";
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

} // namespace
