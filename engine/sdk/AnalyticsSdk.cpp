/*
 * Simulates an analytics backend by turning each accepted call into a JSON record, stamped with
 * the current frame and appended to a file. Events and user properties first pass the collection
 * switch and then the name check; a refusal at either raises the drop counter and writes nothing.
 * Accepted ones are also kept in memory for inspection. The dependency check writes no record: its
 * answer goes through the answer queue and arrives later.
 */
#include "engine/sdk/AnalyticsSdk.h"

#include <cctype>

#include "engine/base/Log.h"
#include "engine/sdk/AnswerQueue.h"
#include "engine/sdk/SdkConfig.h"

namespace engine::sdk {

const char* ToString(AnalyticsDependencyStatus status) {
    switch (status) {
    case AnalyticsDependencyStatus::Available:
        return "Available";
    case AnalyticsDependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case AnalyticsDependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case AnalyticsDependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case AnalyticsDependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case AnalyticsDependencyStatus::UnavailableUpdateRequired:
        return "UnavailableUpdateRequired";
    case AnalyticsDependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case AnalyticsDependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached when a number cast to the enum matches no enumerator, which the configured status
    // can do.
    return "Unknown";
}

namespace {

nlohmann::json ParameterJson(const AnalyticsParameter& p) {
    switch (p.GetKind()) {
    case AnalyticsParameter::Kind::Text:
        return p.TextValue();
    case AnalyticsParameter::Kind::Integer:
        return p.IntegerValue();
    case AnalyticsParameter::Kind::Double:
        return p.DoubleValue();
    }
    return nullptr;
}

// The key under which an event parameter's value is written, so the record itself shows the type:
// an integer level 3 becomes {"name":"level","int":3}.
const char* KindKey(AnalyticsParameter::Kind kind) {
    switch (kind) {
    case AnalyticsParameter::Kind::Text:
        return "string";
    case AnalyticsParameter::Kind::Integer:
        return "int";
    case AnalyticsParameter::Kind::Double:
        return "double";
    }
    return "string";
}

} // namespace

AnalyticsSdk::AnalyticsSdk(Engine& engine)
    : engine_(engine), file_(engine.GetService<SdkConfig>().DataPath(FileName)) {}

bool AnalyticsSdk::IsValidName(std::string_view name) {
    // The empty test comes first because name[0] is read last. A name of 40 characters passes, one
    // of 41 does not. The casts matter: the character functions are undefined for negative char
    // values.
    if (name.empty() || name.size() > 40 || !std::isalpha(static_cast<unsigned char>(name[0]))) {
        return false;
    }
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') {
            return false;
        }
    }
    return true;
}

// Takes the record by value, so callers can pass a temporary and the frame is added to this copy.
nlohmann::json AnalyticsSdk::Stamp(nlohmann::json record) const {
    record["frame"] = engine_.FrameCount();
    return record;
}

void AnalyticsSdk::CheckDependencies(std::function<void(AnalyticsDependencyStatus)> done) {
    const auto& s = engine_.GetService<SdkConfig>().Settings().analytics;
    const auto status = static_cast<AnalyticsDependencyStatus>(s.dependencyStatus);
    // Status and callback are captured by value, since both must outlive this call. A later change
    // of the settings does not alter an answer already queued.
    engine_.GetService<AnswerQueue>().Post(s.latency, [status, done] {
        if (done) {
            done(status);
        }
    });
}

void AnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
    // Written whatever the new state, so the file also shows when collection was switched off.
    file_.Append(Stamp({{"type", "collection"}, {"enabled", enabled}}));
}

void AnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
    if (!collectionEnabled_) {
        ++dropped_;
        return;
    }
    if (!IsValidName(name)) {
        ++dropped_;
        Log::Warning("Analytics: user property name refused: " + name);
        return;
    }
    // Setting a name again overwrites the value here, while the file gains a further record.
    userProperties_[name] = value;
    file_.Append(Stamp({{"type", "user_property"}, {"name", name}, {"value", value}}));
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (!collectionEnabled_) {
        ++dropped_;
        return;
    }
    // All names are checked before anything is stored: one bad parameter name refuses the whole
    // event and counts as a single drop.
    bool valid = IsValidName(name);
    for (auto& p : parameters) {
        valid = valid && IsValidName(p.Name());
    }
    if (!valid) {
        ++dropped_;
        Log::Warning("Analytics: event refused for an invalid event or parameter name: " + name);
        return;
    }
    nlohmann::json params = nlohmann::json::array();
    for (auto& p : parameters) {
        // Parameters go into an array, so order and repeated names survive.
        params.push_back({{"name", p.Name()}, {KindKey(p.GetKind()), ParameterJson(p)}});
    }
    events_.push_back(Event{name, parameters});
    // Trimmed after the push: the 257th event pushes out the oldest. The file is not trimmed.
    if (events_.size() > kKeptEvents) {
        events_.pop_front();
    }
    file_.Append(Stamp({{"type", "event"}, {"name", name}, {"params", std::move(params)}}));
}

// Takes neither the collection switch nor the name check into account, and does not add to
// Events().
void AnalyticsSdk::CustomEvent(const std::string& name, const std::vector<AnalyticsParameter>& values) {
    nlohmann::json table = nlohmann::json::object();
    for (auto& v : values) {
        // Keyed by name, so a repeated name keeps only its last value, unlike the array in
        // LogEvent.
        table[v.Name()] = ParameterJson(v);
    }
    file_.Append(Stamp({{"type", "custom_event"}, {"name", name}, {"values", std::move(table)}}));
}

} // namespace engine::sdk
