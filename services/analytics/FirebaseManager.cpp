/*
 * Translates the game's analytics calls into SDK events, wrapping the arguments as typed
 * parameters and passing them on at once. The exception is CompleteLevelEvent, which also reads
 * the static Score, Details and Rank, so these have to be set before it is called.
 */
#include "services/analytics/FirebaseManager.h"

#include "engine/base/Log.h"
#include "engine/base/StaticReset.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "services/analytics/AdRevenueReport.h"

namespace Dev::Scripts::AdsLib {

using engine::sdk::AnalyticsParameter;
using engine::sdk::AnalyticsSdk;

int32_t FirebaseManager::Score = 0;
std::array<std::string, 9> FirebaseManager::Details{};
std::string FirebaseManager::Rank;

namespace {

[[maybe_unused]] const bool kResetRegistered = [] {
    // Puts the three statics back to their initial values, so that one run's results do not end up
    // in the next run's level event.
    engine::StaticReset::Register([] {
        FirebaseManager::Score = 0;
        FirebaseManager::Details = {};
        FirebaseManager::Rank.clear();
    });
    return true;
}();

} // namespace

void FirebaseManager::FireBaseLogEvent(const std::string& eventName) {
    AnalyticsSdk::Current().LogEvent(eventName);
    engine::Log::Info(LogPrefix + eventName);
}

void FirebaseManager::FireBaseLogEvent(const std::string& eventName,
                                       const std::vector<std::pair<std::string, std::string>>& parameters) {
    std::vector<AnalyticsParameter> list;
    list.reserve(parameters.size());
    for (const auto& [name, value] : parameters) {
        // Values stay text even when they look like numbers; LevelEvent and
        // FireBaseLogEventOneParam send integers instead.
        list.emplace_back(name, value);
    }
    AnalyticsSdk::Current().LogEvent(eventName, list);
}

void FirebaseManager::LevelEvent(const std::string& eventName, int32_t level) {
    AnalyticsSdk::Current().LogEvent(eventName, AnalyticsParameter("level", level));
}

void FirebaseManager::FireBaseLogEventOneParam(const std::string& eventName, const std::string& parameterName,
                                               int32_t count) {
    AnalyticsSdk::Current().LogEvent(eventName, AnalyticsParameter(parameterName, count));
}

void FirebaseManager::BuyItemEvent(const std::string& itemName) {
    AnalyticsSdk::Current().LogEvent("Buy_item", AnalyticsParameter("name", itemName));
}

void FirebaseManager::CompleteLevelEvent(int32_t level) {
    std::string detail;
    // Empty entries still get their separator, so nine entries give eight hyphens and each value
    // keeps its position. With "3" and "5" in the first two and the rest empty, the result is
    // "3-5" followed by seven hyphens.
    for (size_t i = 0; i < Details.size(); ++i) {
        if (i > 0) {
            detail += "-";
        }
        detail += Details[i];
    }
    auto& sdk = AnalyticsSdk::Current();
    sdk.LogEvent("Completed_level", {AnalyticsParameter("level", level), AnalyticsParameter("score", Score),
                                     AnalyticsParameter("detail", detail), AnalyticsParameter("rank", Rank)});
    // The mode event repeats the level but has none of the score data, and its minigame number is
    // always 1.
    sdk.LogEvent("Completed_mode", {AnalyticsParameter("minigame", 1), AnalyticsParameter("level", level)});
}

void FirebaseManager::FirebaseTrackRevenue(const engine::sdk::MediationAdInfo& impressionData) {
    // The explicit platform replaces the default "Applovin", which differs in letter case, so
    // reports that compare the text exactly see two platforms.
    AnalyticsSdk::Current().LogEvent(AdRevenueReport::EventName,
                                     AdRevenueReport::MediationParameters(impressionData, "AppLovin"));
    engine::Log::Info(RevenueLogLine);
}

void FirebaseManager::EngineCustomEvent(const std::string& eventName) {
    AnalyticsSdk::Current().CustomEvent(eventName);
}

// The values are handed to CustomEvent, a separate SDK call from the LogEvent used by the methods
// above.
void FirebaseManager::EngineCustomEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& values) {
    AnalyticsSdk::Current().CustomEvent(eventName, values);
}

} // namespace Dev::Scripts::AdsLib
