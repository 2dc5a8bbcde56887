#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/sdk/AnalyticsDependencyStatus.h"

namespace engine::sdk {
class SdkTask;
}

/// The analytics component kept alive for the whole run: at its first frame it checks the analytics SDK's
/// dependencies, switches collection on, sets the sign-up method, registers the test remote-configuration
/// defaults and fetches remote configuration. The interstitials send their parameterless events through
/// `Instance`.
class HandleFireBase : public engine::Behaviour {
public:
    /// The registered instance, or none.
    static engine::Ref<HandleFireBase> Instance;

    /// The last dependency-check answer; unavailable for another reason until the check answers.
    engine::sdk::AnalyticsDependencyStatus dependencyStatus = engine::sdk::AnalyticsDependencyStatus::UnavailableOther;

    /// Sends the parameterless event.
    void LogEventWithString(const std::string& eventName);
    /// Sends the event with one float parameter.
    void LogEventWithFloat(const std::string& eventName, const std::string& parameterName, float value);
    /// The SDK's standard level-start event with its standard level parameter.
    void LogLevelStart(int32_t level);
    /// The SDK's standard level-up event with its standard level parameter.
    void LogLevelEnd(int32_t level);
    /// "level_completed" with the texts as "status", "level", then the eight boosters in this order.
    void LogEndEvent(const std::string& level, const std::string& status, const std::string& boosterSpeed,
                     const std::string& boosterTime, const std::string& boosterPower, const std::string& boosterSlow,
                     const std::string& boosterPerfectAnim, const std::string& boosterUnhidden,
                     const std::string& boosterPlayers, const std::string& boosterSteady);
    /// Does nothing.
    void LogEventParameter(const std::string& eventName) {}
    /// Does nothing.
    void LogCurrentScreen(const std::string& screenName) {}
    /// Fetches remote configuration with a cache age of zero and logs how the fetch ended.
    void FetchFireBase();

    void OnCreate() override;
    void OnStart() override;

    static constexpr const char* StatusLogPrefix = "[Analytics] Dependency status: ";
    static constexpr const char* DependencyErrorPrefix = "[Analytics] Could not resolve all dependencies: ";

private:
    void OnDependencies_(engine::sdk::AnalyticsDependencyStatus status);
    static void OnFetchEnded_(const engine::sdk::SdkTask& task);
};
