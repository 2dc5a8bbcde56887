#pragma once
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/sdk/AnalyticsDependencyStatus.h"
#include "engine/sdk/AnalyticsParameter.h"
#include "engine/sdk/RecordFile.h"

namespace engine::sdk {

/// The simulated analytics SDK and the engine's own analytics service. What would be sent is appended to
/// analytics.jsonl in the persistent data directory, one JSON object per line with a "type" and the frame:
///   {"type":"event","name":...,"params":[{"name":...,"string"|"int"|"double":value},...],"frame":n}
///   {"type":"user_property","name":...,"value":...,"frame":n}
///   {"type":"collection","enabled":true|false,"frame":n}
///   {"type":"custom_event","name":...,"values":{key:value,...},"frame":n}
/// While collection is off, events and user properties are dropped (counted in Dropped()). An event or
/// parameter name the SDK would refuse (not a letter first, then letters, digits and '_', at most 40) is
/// dropped with a warning.
class AnalyticsSdk : public EngineService {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr const char* UserPropertySignUpMethod = "sign_up_method";
    static constexpr const char* EventLevelStart = "level_start";
    static constexpr const char* EventLevelUp = "level_up";
    static constexpr const char* ParameterLevel = "level";

    /// One event as it was sent.
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    explicit AnalyticsSdk(Engine& engine);
    static AnalyticsSdk& Current() { return Engine::Current().GetService<AnalyticsSdk>(); }

    /// Answers with the settings' dependencyStatus after its latency, never inside this call.
    void CheckDependencies(std::function<void(AnalyticsDependencyStatus)> done);

    void SetAnalyticsCollectionEnabled(bool enabled);
    bool IsCollectionEnabled() const { return collectionEnabled_; }
    void SetUserProperty(const std::string& name, const std::string& value);
    void LogEvent(const std::string& name) { LogEvent(name, std::vector<AnalyticsParameter>{}); }
    void LogEvent(const std::string& name, const AnalyticsParameter& parameter) {
        LogEvent(name, std::vector<AnalyticsParameter>{parameter});
    }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    /// The engine's own analytics: a custom event with an optional table of keyed values.
    void CustomEvent(const std::string& name, const std::vector<AnalyticsParameter>& values = {});

    /// The most recent events sent (collection on, names valid), oldest first: at most kKeptEvents, so a long
    /// session does not grow with them. The file holds every one.
    static constexpr size_t kKeptEvents = 256;
    const std::deque<Event>& Events() const { return events_; }
    const std::map<std::string, std::string>& UserProperties() const { return userProperties_; }
    /// Every record written, in order, as read back from the file.
    std::vector<nlohmann::json> Records() const { return file_.Records(); }
    const std::string& FilePath() const { return file_.Path(); }
    int Dropped() const { return dropped_; }

    /// Whether the SDK accepts the name of an event, parameter or user property.
    static bool IsValidName(std::string_view name);

private:
    nlohmann::json Stamp(nlohmann::json record) const;

    Engine& engine_;
    RecordFile file_;
    bool collectionEnabled_ = true;
    std::deque<Event> events_;
    std::map<std::string, std::string> userProperties_;
    int dropped_ = 0;
};

} // namespace engine::sdk
