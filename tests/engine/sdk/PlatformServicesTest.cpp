#include <string>

#include <gtest/gtest.h>

#include "engine/base/Exception.h"
#include "engine/sdk/PlatformIntents.h"
#include "engine/sdk/Reachability.h"
#include "tests/engine/sdk/SdkTest.h"

using engine::LogLevel;
using engine::sdk::NetworkReachability;
using engine::sdk::PlatformIntents;
using engine::sdk::Reachability;

namespace {

class PlatformServicesTest : public sdktest::SdkTest {};

TEST_F(PlatformServicesTest, ReachabilityFollowsTheSettingsUntilSetAtRunTime) {
    auto& r = Reachability::Current();
    EXPECT_EQ(r.Get(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Settings().reachability = NetworkReachability::NotReachable;
    EXPECT_FALSE(r.IsReachable());
    r.Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_TRUE(r.IsReachable()); // mobile data counts as online
    Settings().reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    EXPECT_EQ(r.Get(), NetworkReachability::ReachableViaCarrierDataNetwork);
    r.ClearOverride();
    EXPECT_EQ(r.Get(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(PlatformServicesTest, OpeningTheWifiSettingsIsLoggedAndRemembered) {
    PlatformIntents::Current().OpenWifiSettings();
    EXPECT_EQ(PlatformIntents::Current().StartedActions(),
              (std::vector<std::string>{"android.settings.WIFI_SETTINGS"}));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Info, "android.settings.WIFI_SETTINGS"));
}

TEST_F(PlatformServicesTest, OpeningTheWifiSettingsThrowsWhenTheSettingsSaySo) {
    Settings().intents.throwOnStart = true;
    EXPECT_THROW(PlatformIntents::Current().OpenWifiSettings(), engine::InvalidOperationException);
    EXPECT_EQ(PlatformIntents::Current().StartedActions().size(), 1u);
}

} // namespace
