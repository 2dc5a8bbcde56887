/*
 * Builds the parameter lists and revenue records that the senders pass to the analytics and
 * attribution SDKs. Mediation figures are copied from the ad information as they are, while
 * second-network amounts arrive in micro-units and go through NetworkValue first. Nothing is sent
 * or stored here.
 */
#include "services/analytics/AdRevenueReport.h"

namespace Dev::Scripts::AdsLib {

using engine::sdk::AnalyticsParameter;

std::vector<AnalyticsParameter> AdRevenueReport::MediationParameters(const engine::sdk::MediationAdInfo& ad,
                                                                     const std::string& platform) {
    return {
        AnalyticsParameter("ad_platform", platform),
        AnalyticsParameter("ad_source", ad.networkName),
        AnalyticsParameter("ad_unit_name", ad.adUnitIdentifier),
        AnalyticsParameter("ad_format", ad.adFormat),
        AnalyticsParameter("value", ad.revenue),
        AnalyticsParameter("currency", MediationCurrency),
    };
}

// The network stands as both platform and source, and a name such as "Inter_Admob" fills both the
// unit and the format.
std::vector<AnalyticsParameter> AdRevenueReport::NetworkParameters(const std::string& adUnitName, double value,
                                                                   const std::string& currency) {
    return {
        AnalyticsParameter("ad_platform", NetworkPlatform),
        AnalyticsParameter("ad_source", NetworkPlatform),
        AnalyticsParameter("ad_unit_name", adUnitName),
        AnalyticsParameter("ad_format", adUnitName),
        AnalyticsParameter("value", value),
        AnalyticsParameter("currency", currency),
    };
}

double AdRevenueReport::NetworkValue(int64_t micros) {
    // Single precision keeps about seven digits, so large amounts are rounded before the division:
    // 16,777,217 micro-units become 16,777,216.
    const float amount = static_cast<float>(micros) / 1000000.0f;
    return static_cast<double>(amount);
}

engine::sdk::AdRevenueRecord AdRevenueReport::MediationRecord(const engine::sdk::MediationAdInfo& ad) {
    engine::sdk::AdRevenueRecord record(MediationSource);
    // The currency is the fixed constant; it is not read from the ad.
    record.SetRevenue(ad.revenue, MediationCurrency);
    record.SetAdRevenueNetwork(ad.networkName);
    record.SetAdRevenuePlacement(ad.placement);
    return record;
}

engine::sdk::AdRevenueRecord AdRevenueReport::NetworkRecord(double value, const std::string& currency) {
    engine::sdk::AdRevenueRecord record(NetworkSource);
    record.SetRevenue(value, currency);
    return record;
}

} // namespace Dev::Scripts::AdsLib
