#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/sdk/AdRevenueRecord.h"
#include "engine/sdk/RecordFile.h"

namespace engine::sdk {

/// The simulated attribution SDK. Every tracked ad-revenue record is appended to attribution.jsonl in the
/// persistent data directory:
///   {"type":"ad_revenue","source":...,"revenue":x,"currency":...,"network":...,"placement":...,"frame":n}
/// "revenue" and "currency" are left out when no revenue was set, "network" and "placement" when not set.
class AttributionSdk : public EngineService {
public:
    static constexpr const char* FileName = "attribution.jsonl";

    explicit AttributionSdk(Engine& engine);
    static AttributionSdk& Current() { return Engine::Current().GetService<AttributionSdk>(); }

    void TrackAdRevenue(const AdRevenueRecord& record);

    /// The most recent records tracked, oldest first: at most kKeptRecords; the file holds every one.
    static constexpr size_t kKeptRecords = 256;
    const std::deque<AdRevenueRecord>& Tracked() const { return tracked_; }
    std::vector<nlohmann::json> Records() const { return file_.Records(); }
    const std::string& FilePath() const { return file_.Path(); }

private:
    Engine& engine_;
    RecordFile file_;
    std::deque<AdRevenueRecord> tracked_;
};

} // namespace engine::sdk
