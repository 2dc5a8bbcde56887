/*
 * Brings up analytics and remote configuration in a fixed chain, then offers helpers that send
 * game events. OnStart asks for the dependency check; only an Available status leads on to
 * enabling collection, setting the remote defaults and fetching. When the fetch ends, a successful
 * status activates the values, which is what lets other code such as RootManager::Remote read
 * them. The event helpers do not check how far this chain has come.
 */
#include "services/analytics/HandleFireBase.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/base/StaticReset.h"
#include "engine/core/Engine.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/RemoteConfigService.h"

using engine::sdk::AnalyticsDependencyStatus;
using engine::sdk::AnalyticsParameter;
using engine::sdk::AnalyticsSdk;
using engine::sdk::RemoteConfigService;

engine::Ref<HandleFireBase> HandleFireBase::Instance;

namespace {

[[maybe_unused]] const bool kResetRegistered = [] {
    // The static reference would otherwise carry over into the next run and make its first
    // component look like a duplicate.
    engine::StaticReset::Register([] { HandleFireBase::Instance.Reset(); });
    return true;
}();

} // namespace

void HandleFireBase::OnCreate() {
    if (!Instance) {
        // The first instance has to survive scene loads, since other classes reach it through
        // Instance without testing for null.
        engine::KeepAlive(GetGameObject());
        Instance = this;
    } else if (Instance.Get() != this) {
        engine::Destroy(&GetGameObject());
    }
}

void HandleFireBase::OnStart() {
    engine::Ref<HandleFireBase> self(this);
    // The check answers through a callback, by which time a duplicate or unloaded component may be
    // gone, hence the Ref.
    AnalyticsSdk::Current().CheckDependencies([self](AnalyticsDependencyStatus status) {
        if (HandleFireBase* live = self.Get()) {
            live->OnDependencies_(status);
        }
    });
}

void HandleFireBase::OnDependencies_(AnalyticsDependencyStatus status) {
    // Stored before the test, so the field also shows the status that stopped the setup.
    dependencyStatus = status;
    engine::Log::Info(std::string(StatusLogPrefix) + engine::sdk::ToString(status));
    if (status != AnalyticsDependencyStatus::Available) {
        engine::Log::Error(std::string(DependencyErrorPrefix) + engine::sdk::ToString(status));
        // Stops the whole chain: without the dependencies no defaults are set and no fetch is
        // started from here.
        return;
    }
    auto& analytics = AnalyticsSdk::Current();
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.SetUserProperty(AnalyticsSdk::UserPropertySignUpMethod, "Google");

    // Test keys: nothing reads them, they only show that defaults reach the service.
    const std::map<std::string, engine::sdk::RemoteConfigDefault> defaults{
        {"config_test_string", "default local string"},
        {"config_test_int", int32_t{1}},
        {"config_test_float", 1.0},
        {"config_test_bool", false},
    };
    // Set before the fetch, so these keys have a value even if the fetch fails.
    RemoteConfigService::Current().SetDefaults(defaults);
    engine::Log::Info("Remote config ready!");
    FetchFireBase();
}

void HandleFireBase::FetchFireBase() {
    engine::Log::Info("Fetching data...");
    // A zero cache age asks for fresh values instead of reusing an earlier fetch. The handler is
    // static and holds no pointer to this component, so it can run after the component is
    // destroyed.
    RemoteConfigService::Current().Fetch(engine::TimeSpan::Zero(), &HandleFireBase::OnFetchEnded_);
}

void HandleFireBase::OnFetchEnded_(const engine::sdk::SdkTask& task) {
    // Canceled and faulted are tested first, so that a task which also counts as completed in
    // those states is not logged as a success.
    if (task.IsCanceled()) {
        engine::Log::Info("Fetch canceled.");
    } else if (task.IsFaulted()) {
        engine::Log::Info("Fetch encountered an error.");
    } else if (task.IsCompleted()) {
        engine::Log::Info("Fetch completed successfully!");
    }

    // The task result above only chooses a log line. Whether values are activated depends on the
    // service's own record of the last fetch.
    auto& service = RemoteConfigService::Current();
    const engine::sdk::RemoteConfigInfo& info = service.Info();
    switch (info.lastFetchStatus) {
    case engine::sdk::LastFetchStatus::Success:
        // Fetched values stay out of reach of GetValue until they are activated; without this call
        // readers would keep getting the defaults or the previously active values.
        service.Activate();
        engine::Log::Info("Remote data loaded and ready (last fetch time " + info.fetchTime.ToString() + ").");
        break;
    case engine::sdk::LastFetchStatus::Failure:
        switch (info.lastFetchFailureReason) {
        case engine::sdk::FetchFailureReason::Throttled:
            engine::Log::Info("Fetch throttled until " + info.throttledEndTime.ToString());
            break;
        case engine::sdk::FetchFailureReason::Error:
            engine::Log::Info("Fetch failed for unknown reason");
            break;
        // No log line for this reason; the case is listed so that the switch names it explicitly.
        case engine::sdk::FetchFailureReason::Invalid:
            break;
        }
        break;
    case engine::sdk::LastFetchStatus::Pending:
        engine::Log::Info("Latest Fetch call still pending.");
        break;
    }
}

void HandleFireBase::LogEventWithString(const std::string& eventName) {
    AnalyticsSdk::Current().LogEvent(eventName);
}

// Widening to double keeps the float's rounding: 0.1f is sent as roughly 0.100000001.
void HandleFireBase::LogEventWithFloat(const std::string& eventName, const std::string& parameterName, float value) {
    AnalyticsSdk::Current().LogEvent(eventName, AnalyticsParameter(parameterName, static_cast<double>(value)));
}

void HandleFireBase::LogLevelStart(int32_t level) {
    AnalyticsSdk::Current().LogEvent(AnalyticsSdk::EventLevelStart,
                                     AnalyticsParameter(AnalyticsSdk::ParameterLevel, level));
}

void HandleFireBase::LogLevelEnd(int32_t level) {
    // The end of a level is sent as the SDK's level-up event, so it appears under that name in
    // reports.
    AnalyticsSdk::Current().LogEvent(AnalyticsSdk::EventLevelUp,
                                     AnalyticsParameter(AnalyticsSdk::ParameterLevel, level));
}

// All ten arguments are strings, so the compiler cannot catch two in the wrong order. Level comes
// first in the signature, although status is first in the event. Booster values are sent as text,
// unconverted.
void HandleFireBase::LogEndEvent(const std::string& level, const std::string& status, const std::string& boosterSpeed,
                                 const std::string& boosterTime, const std::string& boosterPower,
                                 const std::string& boosterSlow, const std::string& boosterPerfectAnim,
                                 const std::string& boosterUnhidden, const std::string& boosterPlayers,
                                 const std::string& boosterSteady) {
    AnalyticsSdk::Current().LogEvent("level_completed",
                                     {
                                         AnalyticsParameter("status", status),
                                         AnalyticsParameter("level", level),
                                         AnalyticsParameter("booster_speed", boosterSpeed),
                                         AnalyticsParameter("booster_time", boosterTime),
                                         AnalyticsParameter("booster_power", boosterPower),
                                         AnalyticsParameter("booster_slow", boosterSlow),
                                         AnalyticsParameter("booster_perfect_anim", boosterPerfectAnim),
                                         AnalyticsParameter("booster_unhidden", boosterUnhidden),
                                         AnalyticsParameter("booster_players", boosterPlayers),
                                         AnalyticsParameter("booster_steady", boosterSteady),
                                     });
}
