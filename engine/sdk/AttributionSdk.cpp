#include "engine/sdk/AttributionSdk.h"

#include "engine/sdk/SdkConfig.h"

namespace engine::sdk {

AttributionSdk::AttributionSdk(Engine& engine)
    : engine_(engine), file_(engine.GetService<SdkConfig>().DataPath(FileName)) {}

void AttributionSdk::TrackAdRevenue(const AdRevenueRecord& record) {
    tracked_.push_back(record);
    if (tracked_.size() > kKeptRecords) {
        tracked_.pop_front();
    }
    nlohmann::json line = {{"type", "ad_revenue"}, {"source", record.Source()}};
    if (record.Revenue()) {
        line["revenue"] = *record.Revenue();
        line["currency"] = record.Currency();
    }
    if (record.Network()) {
        line["network"] = *record.Network();
    }
    if (record.Placement()) {
        line["placement"] = *record.Placement();
    }
    line["frame"] = engine_.FrameCount();
    file_.Append(line);
}

} // namespace engine::sdk
