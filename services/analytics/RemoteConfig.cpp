/*
 * Runs one chain of SDK callbacks from the first frame: dependency check, defaults, fetch,
 * activation, then a copy of two values into the component's fields. Each step starts inside the
 * callback of the one before, so the order holds however long the SDK takes. The callbacks carry
 * an engine::Ref and look the component up again before using it, so an answer that comes after
 * its destruction is dropped. Until the chain ends, readers of the fields see the defaults.
 */
#include "services/analytics/RemoteConfig.h"

#include <map>
#include <optional>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/StaticReset.h"
#include "engine/core/Engine.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/RemoteConfigService.h"

namespace Sorvane::Scripts::AdsLib {

using engine::sdk::AnalyticsDependencyStatus;
using engine::sdk::AnalyticsSdk;
using engine::sdk::RemoteConfigService;

engine::Ref<RemoteConfig> RemoteConfig::Instance;

namespace {

// Static initialization runs this lambda for its side effect, the registration of a reset that
// empties Instance. The bool only gives the call a place to run.
[[maybe_unused]] const bool kResetRegistered = [] {
    engine::StaticReset::Register([] { RemoteConfig::Instance.Reset(); });
    return true;
}();

} // namespace

void RemoteConfig::OnCreate() {
    // A later component leaves before it can replace Instance or keep its object alive. The null
    // test lets the first one through, also after the reset has emptied Instance.
    if (Instance && Instance.Get() != this) {
        engine::Destroy(static_cast<engine::Object*>(this));
        return;
    }
    Instance = this;
    engine::KeepAlive(GetGameObject());
}

void RemoteConfig::OnStart() {
    engine::Ref<RemoteConfig> self(this);
    AnalyticsSdk::Current().CheckDependencies([self](AnalyticsDependencyStatus status) {
        if (RemoteConfig* live = self.Get()) {
            live->OnDependencies_(status);
        }
    });
}

void RemoteConfig::OnDependencies_(AnalyticsDependencyStatus status) {
    // Any other status ends the chain here: nothing is registered or fetched, and the fields stay
    // at 30 and true.
    if (status != AnalyticsDependencyStatus::Available) {
        engine::Log::Error(std::string(DependencyErrorPrefix) + engine::sdk::ToString(status));
        return;
    }
    engine::Log::Info(ReadyLogLine);
    auto& analytics = AnalyticsSdk::Current();
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.SetUserProperty(AnalyticsSdk::UserPropertySignUpMethod, "Google");

    const std::map<std::string, engine::sdk::RemoteConfigDefault> defaults{
        {"inter_delay", static_cast<int32_t>(kDefaultInterDelay)},
        {"RewardChapter3", kDefaultRewardChapter3},
    };
    // Every step waits for the previous one; the values are read whatever the fetch and activation gave, so
    // after a failed fetch they are the defaults or what an earlier activation left.
    engine::Ref<RemoteConfig> self(this);
    RemoteConfigService::Current().SetDefaults(defaults, [self] {
        RemoteConfigService::Current().Fetch(engine::TimeSpan::Zero(), [self](const engine::sdk::SdkTask&) {
            RemoteConfigService::Current().Activate([self](bool) {
                if (RemoteConfig* live = self.Get()) {
                    live->OnActivated_();
                }
            });
        });
    });
}

void RemoteConfig::OnActivated_() {
    engine::Log::Info("Remote Config data activated!");
    const auto& service = RemoteConfigService::Current();
    // Remote values are outside input: one of the wrong kind or out of range gives the default, not 0 or false.
    std::optional<double> delay = service.GetValue("inter_delay").TryDoubleValue();
    // Both bounds are inclusive: 0 and 86400 pass, while -1 and 86401 give 30. The presence test
    // must come first, because dereferencing an empty optional is undefined.
    if (delay && *delay >= 0 && *delay <= kMaxInterDelay) {
        InterDelay = *delay;
    } else {
        InterDelay = kDefaultInterDelay;
        WarnOnce_("inter_delay", "is not a number of seconds from 0 to " + engine::ToText(kMaxInterDelay));
    }
    engine::Log::Info("inter_delay: " + engine::ToText(InterDelay));
    std::optional<bool> reward = service.GetValue("RewardChapter3").TryBooleanValue();
    // Only a missing reading takes the default; a remote false is kept as false.
    RewardChapter3 = reward.value_or(kDefaultRewardChapter3);
    if (!reward) {
        WarnOnce_("RewardChapter3", "is not true or false");
    }
    engine::Log::Info("RewardChapter3: " + engine::ToText(RewardChapter3));
}

void RemoteConfig::WarnOnce_(const std::string& key, const std::string& what) {
    // insert reports true only for a key new to the set, so a second bad reading of the same key
    // stays silent.
    if (warned_.insert(key).second) {
        engine::Log::Warning(std::string("[RemoteConfig] \"") + key + "\" " + what + "; the default is kept");
    }
}

} // namespace Sorvane::Scripts::AdsLib
