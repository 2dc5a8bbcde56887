#include "services/analytics/RemoteConfig.h"

#include <map>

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

[[maybe_unused]] const bool kResetRegistered = [] {
    engine::StaticReset::Register([] { RemoteConfig::Instance.Reset(); });
    return true;
}();

} // namespace

void RemoteConfig::OnCreate() {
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
    if (status != AnalyticsDependencyStatus::Available) {
        engine::Log::Error(std::string(DependencyErrorPrefix) + engine::sdk::ToString(status));
        return;
    }
    engine::Log::Info(ReadyLogLine);
    auto& analytics = AnalyticsSdk::Current();
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.SetUserProperty(AnalyticsSdk::UserPropertySignUpMethod, "Google");

    const std::map<std::string, engine::sdk::RemoteConfigDefault> defaults{
        {"inter_delay", int32_t{30}},
        {"RewardChapter3", true},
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
    InterDelay = service.GetValue("inter_delay").DoubleValue();
    engine::Log::Info("inter_delay: " + engine::ToText(InterDelay));
    RewardChapter3 = service.GetValue("RewardChapter3").BooleanValue();
    engine::Log::Info("RewardChapter3: " + engine::ToText(RewardChapter3));
}

} // namespace Sorvane::Scripts::AdsLib
