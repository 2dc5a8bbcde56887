/*
 * Runs the RemoteConfig component's Fetch against the simulated service and checks its event, the
 * registered defaults and the activated values. The fixture wires an event with a probe as
 * listener to the component, and Entry() adds config assets to its list, which has to happen
 * before Fetch reads them. Fetch raises the event within the call, while defaults, fetch and
 * activation are answered later as simulated time passes.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Exception.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/RemoteConfigService.h"
#include "framework/events/Event.h"
#include "framework/events/IEventListener.h"
#include "services/analytics/remote_config/Config.h"
#include "services/analytics/remote_config/RemoteConfig.h"
#include "tests/engine/sdk/SdkTest.h"

using engine::sdk::RemoteConfigService;
using engine::sdk::RemoteFetchOutcome;
using Sorvane::RemoteConfig::Config;

namespace {

/// Counts raises and what the service had answered by then.
struct FetchedProbe : Sorvane::Events::IEventListener<> {
    int raised = 0;
    std::string valueAtRaise;
    // Reads the service inside the callback, because a read after Fetch returns could not show
    // what a listener sees at the moment of the raise.
    void OnEventRaised() override {
        ++raised;
        valueAtRaise = RemoteConfigService::Current().GetValue("banner_on").StringValue();
    }
};

class RemoteConfigFetchTest : public sdktest::SdkTest {
protected:
    RemoteConfigFetchTest() {
        fetched = &Eng().CreateAsset<Sorvane::Events::Event>("RemoteConfigFetched");
        fetched->AddListener(&probe);
        remote = &engine::GameObject::Create("RemoteConfig").AddComponent<Sorvane::RemoteConfig::RemoteConfig>();
        remote->remoteConfigFetchedEvent = fetched;
    }
    Config& Entry(const std::string& key, const std::string& defaultValue) {
        // The running number keeps asset names apart when two entries share a key:
        // "Config_banner_on1" and "Config_banner_on2". The counter is raised here, so the load
        // below uses the same number. The initialiser captures copies, so it does not depend on
        // the caller's strings.
        Eng().RegisterAsset<Config>("Config_" + key + std::to_string(++entries), [=](Config& c) {
            c.key = key;
            c.defaultValue = defaultValue;
        });
        Config* c = Eng().LoadAsset<Config>("Config_" + key + std::to_string(entries));
        remote->configs.emplace_back(c);
        return *c;
    }
    std::string Active(const std::string& key) { return RemoteConfigService::Current().GetValue(key).StringValue(); }

    FetchedProbe probe;
    Sorvane::Events::Event* fetched = nullptr;
    Sorvane::RemoteConfig::RemoteConfig* remote = nullptr;
    int entries = 0;
};

TEST_F(RemoteConfigFetchTest, AnEntryTypesItsDefaultWhenLoadedAndAgainWhenReloaded) {
    Config& entry = Entry("max_lives", "5");
    EXPECT_EQ(entry.Key(), "max_lives");
    EXPECT_EQ(entry.Value().LongValue(), 5);
    entry.defaultValue = "true";
    EXPECT_EQ(entry.Value().LongValue(), 5); // only a load rebuilds the typed view
    Eng().ReloadAsset(entry);
    EXPECT_EQ(entry.Value().DefaultValue(), "true");
    // "true" is not a number, so the integer falls to 0 while the boolean becomes true: the reload
    // rebuilt every type from the new text.
    EXPECT_EQ(entry.Value().LongValue(), 0);
    EXPECT_TRUE(entry.Value().BooleanValue());
}

TEST_F(RemoteConfigFetchTest, RaisesAtOnceThenRegistersTheDefaultsAndActivatesASuccessfulFetch) {
    Config& banner = Entry("banner_on", "true");
    Entry("reward_amount", "300");
    WriteDataFile(RemoteConfigService::FileName, R"({"banner_on": "false"})");

    remote->Fetch();
    EXPECT_EQ(probe.raised, 1);
    EXPECT_EQ(probe.valueAtRaise, ""); // nothing had answered yet
    // Long enough for the defaults to be registered and too short for the fetched "false" to be
    // active.
    Seconds(0.6);
    EXPECT_EQ(Active("banner_on"), "true");
    EXPECT_EQ(Active("reward_amount"), "300");

    Seconds(1.2);
    EXPECT_EQ(Active("banner_on"), "false");
    // The server does not send this key, so its default stays in force after the activation.
    EXPECT_EQ(Active("reward_amount"), "300");
    EXPECT_EQ(banner.Value().StringValue(), "true"); // entries never take the fetched value
    EXPECT_EQ(probe.raised, 1);
}

TEST_F(RemoteConfigFetchTest, AFailedFetchIsNotActivatedButTheEventIsRaisedAllTheSame) {
    Entry("banner_on", "true");
    Settings().remoteConfig.fetch = RemoteFetchOutcome::Throttled;
    WriteDataFile(RemoteConfigService::FileName, R"({"banner_on": "false"})");
    remote->Fetch();
    Seconds(3);
    // The single raise comes from the Fetch call itself, so it says nothing about whether the
    // fetch succeeded.
    EXPECT_EQ(probe.raised, 1);
    EXPECT_EQ(Active("banner_on"), "true");
    // The throttled outcome is reported as a plain Failure in the service's last status.
    EXPECT_EQ(RemoteConfigService::Current().Info().lastFetchStatus, engine::sdk::LastFetchStatus::Failure);
}

TEST_F(RemoteConfigFetchTest, TwoEntriesWithOneKeyAreAnAuthoringErrorThatStopsTheFetch) {
    Entry("banner_on", "true");
    Entry("banner_on", "false");
    // The duplicate key is detected before the event is raised and before a default is registered,
    // so neither has happened even two seconds later.
    EXPECT_THROW(remote->Fetch(), engine::ArgumentException);
    Seconds(2);
    EXPECT_EQ(probe.raised, 0);
    EXPECT_EQ(Active("banner_on"), "");
}

} // namespace
