#pragma once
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

    /// Remote "inter_delay" in seconds once an activation has answered; 30 until then.
    double InterDelay = 30.0;
    /// Remote "RewardChapter3" once an activation has answered.
    bool RewardChapter3 = true;

    /// Registers the first holder and keeps its object alive; a later one removes only its own component.
    void OnCreate() override;
    void OnStart() override;

    static constexpr const char* ReadyLogLine = "[RemoteConfig] Analytics dependencies available, remote config ready";
    static constexpr const char* DependencyErrorPrefix = "[RemoteConfig] Could not resolve all dependencies: ";

private:
    void OnDependencies_(engine::sdk::AnalyticsDependencyStatus status);
    void OnActivated_();
};

} // namespace Sorvane::Scripts::AdsLib
