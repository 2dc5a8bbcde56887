#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/AnalyticsParameter.h"
#include "engine/sdk/MediationAdInfo.h"

namespace Dev::Scripts::AdsLib {

/// The analytics entry points the game calls. Event names and parameter keys are sent exactly as given.
class FirebaseManager {
public:
    FirebaseManager() = delete;

    /// Inputs of CompleteLevelEvent; nothing in the game sets them.
    static int32_t Score;
    static std::array<std::string, 9> Details;
    static std::string Rank;

    /// Sends the parameterless event, then logs its name behind the analytics prefix.
    static void FireBaseLogEvent(const std::string& eventName);
    /// Sends the event with one text parameter per pair, in order.
    static void FireBaseLogEvent(const std::string& eventName,
                                 const std::vector<std::pair<std::string, std::string>>& parameters);
    /// Sends the event with the one integer parameter "level".
    static void LevelEvent(const std::string& eventName, int32_t level);
    static void FireBaseLogEventOneParam(const std::string& eventName, const std::string& parameterName, int32_t count);
    /// "Buy_item" with the text "name".
    static void BuyItemEvent(const std::string& itemName);
    /// "Completed_level" (level, Score, Details joined by "-", Rank), then "Completed_mode" (minigame 1, level).
    static void CompleteLevelEvent(int32_t level);
    /// "ad_impression" as the mediation sender builds it, but with the platform "AppLovin"; then a log line.
    static void FirebaseTrackRevenue(const engine::sdk::MediationAdInfo& impressionData);
    /// A custom event of the engine's own analytics service, without or with a table of keyed values.
    static void EngineCustomEvent(const std::string& eventName);
    static void EngineCustomEvent(const std::string& eventName,
                                  const std::vector<engine::sdk::AnalyticsParameter>& values);

    static constexpr const char* LogPrefix = "[Analytics] Event: ";
    static constexpr const char* RevenueLogLine = "[Analytics] Ad revenue sent";
};

} // namespace Dev::Scripts::AdsLib
