/*
 * Checks that the GameData properties read and write stored values directly, each under a fixed
 * key and with a fixed default. Tables of getter and setter pointers let one test body cover many
 * properties. Values go in through one of GameData and UtilGame and are read back through the
 * other, which ties each property to its key; a changed key would lose the values already stored
 * under it.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "framework/pattern/UtilGame.h"
#include "services/ads/GameData.h"
#include "tests/support/Fixture.h"

using Dev::Scripts::Full_Ads::GameData;

namespace {

class GameDataTest : public testsupport::EngineTest {};

struct IntProperty {
    // Also serves as the test's name, so it may hold only letters, digits and underscores.
    const char* key;
    int32_t (*get)();
    void (*set)(int32_t);
    // What the getter returns while nothing is stored under the key.
    int32_t freshValue;
};

void PrintTo(const IntProperty& p, std::ostream* os) {
    *os << p.key;
}

class GameDataIntProperty : public GameDataTest, public ::testing::WithParamInterface<IntProperty> {};

TEST_P(GameDataIntProperty, ReadsItsDefaultThenTheValueStoredUnderItsKeyAcrossARestart) {
    const IntProperty& p = GetParam();
    EXPECT_EQ(p.get(), p.freshValue);

    p.set(7);
    // The fallback of -1 differs from 7, so a value stored under some other key cannot pass.
    EXPECT_EQ(UtilGame::GetDataInt(p.key, -1, "none"), 7);
    EXPECT_EQ(p.get(), 7);

    // Nothing is cached: a value written behind the facade's back is read at once.
    UtilGame::SetDataInt(p.key, -12, "none");
    EXPECT_EQ(p.get(), -12);

    Restart();
    // The value survives the restart without an explicit save call in the test.
    EXPECT_EQ(p.get(), -12);
}

// The key texts must match the stored ones letter for letter, "AOAFisrt" included. Coin is the one
// property here that does not start at 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, GameDataIntProperty,
    ::testing::Values(IntProperty{"Tutorial", &GameData::Tutorial, &GameData::SetTutorial, 0},
                      IntProperty{"Rate", &GameData::Rate, &GameData::SetRate, 0},
                      IntProperty{"GameSession1", &GameData::GameSession1, &GameData::SetGameSession1, 0},
                      IntProperty{"AOAFisrt", &GameData::AOAFisrt, &GameData::SetAOAFisrt, 0},
                      IntProperty{"InterSplash", &GameData::InterSplash, &GameData::SetInterSplash, 0},
                      IntProperty{"Coin", &GameData::Coin, &GameData::SetCoin, 100},
                      IntProperty{"NoAds", &GameData::NoAds, &GameData::SetNoAds, 0},
                      IntProperty{"TimeInterAds", &GameData::TimeInterAds, &GameData::SetTimeInterAds, 0},
                      IntProperty{"PlayCount", &GameData::PlayCount, &GameData::SetPlayCount, 0}),
    [](const auto& info) { return std::string(info.param.key); });

struct FlagProperty {
    const char* key;
    bool (*get)();
    void (*set)(bool);
};

void PrintTo(const FlagProperty& p, std::ostream* os) {
    *os << p.key;
}

class GameDataFlagProperty : public GameDataTest, public ::testing::WithParamInterface<FlagProperty> {};

TEST_P(GameDataFlagProperty, IsStoredAsOneOrZeroAndOnlyAStoredOneReadsTrue) {
    const FlagProperty& p = GetParam();
    // Nothing is stored yet, so this is the default.
    EXPECT_TRUE(p.get());

    p.set(false);
    // The fallback of -1 tells a stored 0 from a missing entry.
    EXPECT_EQ(UtilGame::GetDataInt(p.key, -1, "none"), 0);
    EXPECT_FALSE(p.get());
    p.set(true);
    EXPECT_EQ(UtilGame::GetDataInt(p.key, -1, "none"), 1);
    EXPECT_TRUE(p.get());

    // The getter compares with 1 instead of testing for nonzero: a stored 2 or -1 reads false.
    for (int32_t stored : {2, -1, 0}) {
        UtilGame::SetDataInt(p.key, stored, "none");
        EXPECT_FALSE(p.get()) << "stored " << stored;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, GameDataFlagProperty,
                         ::testing::Values(FlagProperty{"Music", &GameData::Music, &GameData::SetMusic},
                                           FlagProperty{"Sound", &GameData::Sound, &GameData::SetSound},
                                           FlagProperty{"Vibrate", &GameData::Vibrate, &GameData::SetVibrate}),
                         [](const auto& info) { return std::string(info.param.key); });

TEST_F(GameDataTest, CanShowAdsIsABooleanUnderTheRemoveAdsKeyThatDefaultsToTrue) {
    EXPECT_TRUE(GameData::CanShowAds());
    GameData::SetCanShowAds(false);
    // The fallback is true, so false can only come from storage. The stored boolean means that ads
    // may be shown, the reverse of what the key's text suggests.
    EXPECT_FALSE(UtilGame::GetDataBool("KEY_REMOVEADS_AAA", true, "none"));
    EXPECT_FALSE(GameData::CanShowAds());
    UtilGame::SetDataBool("KEY_REMOVEADS_AAA", true, "none");
    EXPECT_TRUE(GameData::CanShowAds());
}

TEST_F(GameDataTest, OnMusicChangedRunsAfterEveryMusicWriteWithTheNewValueStored) {
    GameData::SetMusic(true); // no listener: only stores
    EXPECT_TRUE(GameData::Music());

    std::vector<bool> seen;
    GameData::OnMusicChanged = [&] { seen.push_back(GameData::Music()); };
    GameData::SetMusic(false);
    GameData::SetMusic(false);
    GameData::SetSound(true);
    GameData::SetVibrate(true);
    // The listener read the property itself, so false proves that the value was stored before the
    // call. Writing the same value twice still notifies twice, while Sound and Vibrate do not
    // notify at all.
    EXPECT_EQ(seen, (std::vector<bool>{false, false}));
}

} // namespace
