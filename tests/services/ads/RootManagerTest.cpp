/*
 * Checks the life of RootManager: a single kept-alive instance, the values it reads in its first
 * frame, and one remote-config read three seconds later. Adding the component registers the
 * instance at once, but version and flag change only when a frame is run, so tests can inspect or
 * prepare fields in between. Stored settings and the static Instance are shared with GameData and
 * UtilGame callers, so a test that needs a second manager must first destroy the first and run a
 * frame.
 */
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/AppInfo.h"
#include "engine/sdk/RemoteConfigService.h"
#include "framework/pattern/UtilGame.h"
#include "services/ads/GameData.h"
#include "services/ads/RootManager.h"
#include "tests/engine/sdk/SdkTest.h"

using Dev::Scripts::Full_Ads::GameData;
using engine::GameObject;
using engine::LogLevel;
using engine::sdk::RemoteConfigService;

namespace {

class RootManagerTest : public sdktest::SdkTest {
protected:
    RootManager& Make(const std::string& name = "RootManager") {
        // No frame is run here, so the caller gets the manager before its first-frame work.
        return GameObject::Create(name).AddComponent<RootManager>();
    }
    /// Makes "InterSplash" the server's text and activates it, as a fetch before the delayed read would.
    void ActivateInterSplash(const nlohmann::json& value) {
        WriteDataFile(RemoteConfigService::FileName, nlohmann::json{{"InterSplash", value}}.dump());
        auto& service = RemoteConfigService::Current();
        service.Fetch(engine::TimeSpan::Zero());
        // Fetch and activation each finish only after the configured latency; the extra 0.1
        // seconds makes sure that the step has ended before the next one begins.
        Seconds(Settings().remoteConfig.latency + 0.1);
        service.Activate();
        Seconds(Settings().remoteConfig.latency + 0.1);
    }
};

TEST_F(RootManagerTest, TheFirstInstanceIsKeptAliveAndALaterOneDestroysItsOwnObject) {
    RootManager& first = Make("First");
    EXPECT_EQ(RootManager::Instance.Get(), &first);
    EXPECT_EQ(first.GetGameObject().GetScene(), Eng().KeepAliveScene());

    GameObject& second = GameObject::Create("Second");
    // The plain reference is not usable after the object is destroyed, so a Ref is used to ask
    // whether it is alive.
    engine::Ref<GameObject> secondRef(second);
    second.AddComponent<RootManager>();
    EXPECT_TRUE(secondRef.IsAlive()); // an ordinary destruction, at the end of the frame
    Frames(1);
    EXPECT_FALSE(secondRef.IsAlive());
    // The duplicate neither took over Instance nor cleared it on its way out.
    EXPECT_EQ(RootManager::Instance.Get(), &first);

    engine::Destroy(first.GetGameObject());
    Frames(1);
    // Destroying the real instance does clear it, so that a later manager can register.
    EXPECT_FALSE(RootManager::Instance);
}

struct VersionCase {
    const char* appVersion;
    const char* version;
};

class RootManagerVersion : public RootManagerTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(RootManagerVersion, DropsEveryDotOfTheApplicationVersionAtTheFirstFrame) {
    Eng().GetAppInfo().SetVersion(GetParam().appVersion);
    RootManager& root = Make();
    // The built-in text stands until the first frame replaces it.
    EXPECT_EQ(root.version, "0.1");
    Frames(1);
    EXPECT_EQ(root.version, GetParam().version);
}

// Nothing but dots are removed, and a version made only of dots becomes an empty text, not the
// built-in one.
INSTANTIATE_TEST_SUITE_P(Texts, RootManagerVersion,
                         ::testing::Values(VersionCase{"1.0", "10"}, VersionCase{"1.2.3", "123"}, VersionCase{"2", "2"},
                                           VersionCase{"..", ""}));

TEST_F(RootManagerTest, ReadsTheStoredNewVersionFlagAtTheFirstFrame) {
    RootManager& fresh = Make();
    Frames(1);
    EXPECT_FALSE(fresh.InNewVersion);
    // Without this destruction and the frame after it, the second manager would count as a
    // duplicate and be destroyed.
    engine::Destroy(fresh.GetGameObject());
    Frames(1);

    UtilGame::SetDataBool("KEY_NEWVERSION", true, "none");
    RootManager& stored = Make();
    // Creation alone does not read the stored flag.
    EXPECT_FALSE(stored.InNewVersion);
    Frames(1);
    EXPECT_TRUE(stored.InNewVersion);
}

struct InterSplashCase {
    const char* name;
    nlohmann::json remote; // null: nothing activated
    bool parses;
    // Looked at only when parses is true.
    int32_t number;
};

void PrintTo(const InterSplashCase& c, std::ostream* os) {
    *os << c.name;
}

class RootManagerInterSplash : public RootManagerTest, public ::testing::WithParamInterface<InterSplashCase> {};

TEST_P(RootManagerInterSplash, CopiesTheActiveValueThreeSecondsAfterTheFirstFrame) {
    const InterSplashCase& c = GetParam();
    if (!c.remote.is_null()) {
        ActivateInterSplash(c.remote);
    }
    // 77 and 55 match no expected result, so any early write to either place would show.
    GameData::SetInterSplash(77);
    RootManager& root = Make();
    root.xData = 55;
    Frames(1);
    // 2.9 seconds is just short of the delay; the 0.15 added below brings the total to 3.05, just
    // past it.
    Seconds(2.9);
    EXPECT_EQ(GameData::InterSplash(), 77);
    EXPECT_EQ(root.xData, 55);
    EXPECT_FALSE(log.ContainsSubstring(LogLevel::Info, "InterSplash"));

    Seconds(0.15);
    if (c.parses) {
        EXPECT_TRUE(log.Contains(LogLevel::Info, "InterSplash " + std::to_string(c.number)));
        EXPECT_FALSE(log.Contains(LogLevel::Info, "InterSplash_defaul 1"));
        EXPECT_EQ(root.xData, c.number);
        EXPECT_EQ(GameData::InterSplash(), c.number);
    } else {
        EXPECT_TRUE(log.Contains(LogLevel::Info, "InterSplash_defaul 1"));
        // Text that does not parse leaves 0 in xData but stores 1 as the setting, so the two
        // differ in this case only.
        EXPECT_EQ(root.xData, 0);
        EXPECT_EQ(GameData::InterSplash(), 1);
    }
    // One read only: nothing repeats it.
    Seconds(5);
    int lines = 0;
    for (const auto& e : log.Entries()) {
        // Counts lines that begin with the text, so both the parsed and the default message are
        // included.
        lines += e.text.rfind("InterSplash", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(lines, 1);
}

// The whole text must be a 32-bit integer, with blanks around it and a sign allowed. A JSON number
// 4 is read as the text "4". 2147483648 is one above the largest value and counts as unreadable
// instead of wrapping; a key that was never activated ends the same way.
INSTANTIATE_TEST_SUITE_P(
    Texts, RootManagerInterSplash,
    ::testing::Values(InterSplashCase{"Zero", "0", true, 0}, InterSplashCase{"Two", "2", true, 2},
                      InterSplashCase{"JsonNumber", 4, true, 4}, InterSplashCase{"SignAndBlanks", " -3 ", true, -3},
                      InterSplashCase{"Fraction", "2.5", false, 0}, InterSplashCase{"Empty", "", false, 0},
                      InterSplashCase{"Word", "two", false, 0}, InterSplashCase{"TooLarge", "2147483648", false, 0},
                      InterSplashCase{"NothingActivated", nullptr, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
