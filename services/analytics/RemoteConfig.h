#pragma once
#include <set>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/sdk/AnalyticsDependencyStatus.h"

namespace Sorvane::Scripts::AdsLib {

/// The remote-configuration holder the game reads: registers the defaults "inter_delay" (30) and
/// "RewardChapter3" (true), fetches, activates and copies both values into its fields. Kept alive for the
/// whole run. Outside this namespace name it in full: inside `Sorvane`, a bare `RemoteConfig` is the
/// framework's namespace `Sorvane::RemoteConfig`.
class RemoteConfig : public engine::Behaviour {
public:
    /// The registered holder, or none.
    static engine::Ref<RemoteConfig> Instance;

    static constexpr double kDefaultInterDelay = 30.0;
    static constexpr double kMaxInterDelay = 86400.0;
    static constexpr bool kDefaultRewardChapter3 = true;

    /// Remote "inter_delay" in seconds once an activation has answered; 30 until then, and when the remote
    /// value is not a number from 0 to a day.
    double InterDelay = kDefaultInterDelay;
    /// Remote "RewardChapter3" once an activation has answered; true until then, and when the remote value
    /// is not a truth value.
    bool RewardChapter3 = kDefaultRewardChapter3;

    /// Registers the first holder and keeps its object alive; a later one removes only its own component.
    void OnCreate() override;
    void OnStart() override;

    static constexpr const char* ReadyLogLine = "[RemoteConfig] Analytics dependencies available, remote config ready";
    static constexpr const char* DependencyErrorPrefix = "[RemoteConfig] Could not resolve all dependencies: ";

private:
    void OnDependencies_(engine::sdk::AnalyticsDependencyStatus status);
    void OnActivated_();
    /// One warning per key for the whole run, however often the values are read.
    void WarnOnce_(const std::string& key, const std::string& what);

    std::set<std::string> warned_;
};

} // namespace Sorvane::Scripts::AdsLib
