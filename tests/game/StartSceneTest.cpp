/*
 * Launches the registered start scene, lets the services and ads run for some seconds, and judges
 * them mostly by what they leave behind: log lines and the jsonl files in the data directory. The
 * files are searched for substrings, so the tests do not depend on the order of records or on
 * their other fields.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/Content.h"
#include "engine/platform/AppInfo.h"
#include "services/ads/AdMgr.h"
#include "services/ads/RootManager.h"
#include "tests/support/Fixture.h"

namespace {

class StartSceneTest : public testsupport::EngineTest {
protected:
    // A file that cannot be opened gives an empty string, so a missing report fails the find
    // checks below and does not throw.
    std::string Read(const std::string& name) {
        std::ifstream in(engine::AppInfo::PathJoin(dataDir, name));
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Start() {
        std::string start = content::RegisterContent(Eng());
        // A failed assertion leaves Start alone; the test body that called it still runs on.
        ASSERT_TRUE(Eng().HasScene(start));
        Eng().LoadScene(start);
        Eng().RunFor(6.0);
    }
};

TEST_F(StartSceneTest, ServicesStartAndReportToTheSimulatedBackends) {
    Start();
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Fetch completed successfully!"));
    std::string analytics = Read("analytics.jsonl");
    EXPECT_NE(analytics.find("Google"), std::string::npos); // the sign-up method property
    EXPECT_NE(Read("notifications.jsonl").find("Good Morning!"), std::string::npos);
    ASSERT_TRUE(RootManager::Instance);
    EXPECT_EQ(RootManager::Instance->GetGameObject().GetScene(), Eng().KeepAliveScene());
}

TEST_F(StartSceneTest, AnInterstitialShowsAndItsRevenueReachesAnalyticsAndAttribution) {
    Start();
    AdMgr::SetTimeShowAd(-1000.0f); // the spacing has long passed
    bool done = false;
    // The callback writes to a local by reference, which holds because the engine is run within
    // the same scope.
    AdMgr::Instance()->OnInterstitialView([&] { done = true; });
    Eng().RunFor(5.0);
    EXPECT_TRUE(done);
    EXPECT_NE(Read("analytics.jsonl").find("ad_impression"), std::string::npos);
    EXPECT_NE(Read("attribution.jsonl").find("applovin_max_sdk"), std::string::npos);
}

} // namespace
