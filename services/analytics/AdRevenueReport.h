#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/sdk/AdRevenueRecord.h"
#include "engine/sdk/AnalyticsParameter.h"
#include "engine/sdk/MediationAdInfo.h"

namespace Dev::Scripts::AdsLib {

/// The two formats ad revenue is reported in: the "ad_impression" analytics event and the attribution SDK's
/// ad-revenue record, for the mediation sender and for the second network's interstitials. Builders only; the
/// senders decide when and in which order to send.
class AdRevenueReport {
public:
    AdRevenueReport() = delete;

    static constexpr const char* EventName = "ad_impression";
    static constexpr const char* MediationPlatform = "Applovin";
    static constexpr const char* NetworkPlatform = "Admob";
    static constexpr const char* MediationSource = "applovin_max_sdk";
    static constexpr const char* NetworkSource = "admob_sdk";
    static constexpr const char* MediationCurrency = "USD";

    /// "ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency" for a paid mediation ad.
    static std::vector<engine::sdk::AnalyticsParameter>
    MediationParameters(const engine::sdk::MediationAdInfo& ad, const std::string& platform = MediationPlatform);
    /// The same six for a paid second-network interstitial: `adUnitName` is also the format, `value` comes
    /// from NetworkValue.
    static std::vector<engine::sdk::AnalyticsParameter> NetworkParameters(const std::string& adUnitName, double value,
                                                                          const std::string& currency);
    /// A paid amount in micro-units: converted to a single-precision float, divided by 1,000,000 in single
    /// precision, then widened (1500 gives 0.0015f, not 0.0015).
    static double NetworkValue(int64_t micros);

    static engine::sdk::AdRevenueRecord MediationRecord(const engine::sdk::MediationAdInfo& ad);
    /// Revenue and currency only: the second network reports no network name or placement.
    static engine::sdk::AdRevenueRecord NetworkRecord(double value, const std::string& currency);
};

} // namespace Dev::Scripts::AdsLib
