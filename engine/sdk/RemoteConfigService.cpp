#include "engine/sdk/RemoteConfigService.h"


#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonInput.h"
#include "engine/sdk/AnswerQueue.h"
#include "engine/sdk/Reachability.h"
#include "engine/sdk/SdkConfig.h"

namespace engine::sdk {

const char* ToString(LastFetchStatus status) {
    switch (status) {
    case LastFetchStatus::Success:
        return "Success";
    case LastFetchStatus::Failure:
        return "Failure";
    case LastFetchStatus::Pending:
        return "Pending";
    }
    return "Unknown";
}

const char* ToString(FetchFailureReason reason) {
    switch (reason) {
    case FetchFailureReason::Invalid:
        return "Invalid";
    case FetchFailureReason::Throttled:
        return "Throttled";
    case FetchFailureReason::Error:
        return "Error";
    }
    return "Unknown";
}

const char* ToString(RemoteFetchOutcome outcome) {
    switch (outcome) {
    case RemoteFetchOutcome::Success:
        return "Success";
    case RemoteFetchOutcome::Throttled:
        return "Throttled";
    case RemoteFetchOutcome::Failure:
        return "Failure";
    case RemoteFetchOutcome::Cancelled:
        return "Cancelled";
    }
    return "Unknown";
}

namespace {

enum class Outcome : int32_t { Fetched, Cached, NewThrottle, StillThrottled, Failed, Cancelled };

} // namespace

RemoteConfigService::RemoteConfigService(Engine& engine)
    : engine_(engine), config_(engine.GetService<SdkConfig>()), queue_(engine.GetService<AnswerQueue>()) {}

std::string RemoteConfigService::ServerPath() const {
    const std::string& file = config_.Settings().remoteConfig.file;
    return config_.DataPath(file.empty() ? FileName : file);
}

std::optional<RemoteConfigService::Values> RemoteConfigService::ReadServer() const {
    const std::string path = ServerPath();
    if (!Files::Exists(path)) {
        return Values{}; // a server with no values
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return ParseServer(text.str(), "Remote configuration server file " + path);
}

std::optional<RemoteConfigService::Values> RemoteConfigService::ParseServer(std::string_view text,
                                                                            const std::string& origin) {
    nlohmann::json root;
    std::string error;
    if (!JsonInput::Parse(text, origin, root, error)) {
        Log::Error(error);
        return std::nullopt;
    }
    if (!root.is_object()) {
        Log::Error(origin + " is not a JSON object");
        return std::nullopt;
    }
    Values values;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const auto& v = it.value();
        if (v.is_null()) {
            continue;
        }
        values[it.key()] = v.is_string() ? v.get<std::string>() : v.dump();
    }
    return values;
}

void RemoteConfigService::SetDefaults(const std::map<std::string, RemoteConfigDefault>& defaults,
                                      std::function<void()> done) {
    Values texts;
    for (auto& [key, value] : defaults) {
        texts[key] = value.Text();
    }
    queue_.Post(config_.Settings().remoteConfig.latency, [this, texts, done] {
        // Added to the earlier defaults: two holders each register theirs, and neither may wipe the other's.
        for (auto& [key, text] : texts) {
            defaults_[key] = text;
        }
        if (done) {
            done();
        }
    });
}

void RemoteConfigService::Fetch(TimeSpan cacheAge, std::function<void(const SdkTask&)> done) {
    const auto& s = config_.Settings().remoteConfig;
    const DateTime now = DateTime::Now();
    Outcome outcome;
    if (lastSuccess_ && cacheAge > TimeSpan::Zero() && now - *lastSuccess_ < cacheAge) {
        outcome = Outcome::Cached;
    } else if (now < info_.throttledEndTime) {
        outcome = Outcome::StillThrottled;
    } else if (!engine_.GetService<Reachability>().IsReachable()) {
        outcome = Outcome::Failed;
    } else {
        switch (s.fetch) {
        case RemoteFetchOutcome::Success:
            outcome = Outcome::Fetched;
            break;
        case RemoteFetchOutcome::Throttled:
            outcome = Outcome::NewThrottle;
            break;
        case RemoteFetchOutcome::Cancelled:
            outcome = Outcome::Cancelled;
            break;
        default:
            outcome = Outcome::Failed;
            break;
        }
    }
    info_.lastFetchStatus = LastFetchStatus::Pending;
    const double throttleSeconds = s.throttleSeconds;
    queue_.Post(s.latency, [this, outcome, throttleSeconds, done] {
        const DateTime at = DateTime::Now();
        SdkTask task;
        auto fail = [&](FetchFailureReason reason, const char* message) {
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.lastFetchFailureReason = reason;
            task = SdkTask(SdkTask::Status::Faulted, message);
        };
        switch (outcome) {
        case Outcome::Fetched:
            if (auto values = ReadServer()) {
                fetched_ = std::move(*values);
                info_.lastFetchStatus = LastFetchStatus::Success;
                info_.lastFetchFailureReason = FetchFailureReason::Invalid;
                info_.fetchTime = at;
                lastSuccess_ = at;
            } else {
                fail(FetchFailureReason::Error, "The server's answer could not be read");
            }
            break;
        case Outcome::Cached:
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.lastFetchFailureReason = FetchFailureReason::Invalid;
            break;
        case Outcome::NewThrottle:
            // A throttle past the calendar's end lasts until its end rather than failing the answer.
            info_.throttledEndTime = throttleSeconds < (DateTime::MaxValue() - at).TotalSeconds() - 1
                                         ? at.AddSeconds(throttleSeconds)
                                         : DateTime::MaxValue();
            fail(FetchFailureReason::Throttled, "Fetch throttled");
            break;
        case Outcome::StillThrottled:
            fail(FetchFailureReason::Throttled, "Fetch throttled");
            break;
        case Outcome::Failed:
            fail(FetchFailureReason::Error, "Fetch failed");
            break;
        case Outcome::Cancelled:
            task = SdkTask(SdkTask::Status::Canceled);
            break;
        }
        if (done) {
            done(task);
        }
    });
}

void RemoteConfigService::Activate(std::function<void(bool activated)> done) {
    queue_.Post(config_.Settings().remoteConfig.latency, [this, done] {
        const bool activated = fetched_.has_value();
        if (activated) {
            active_ = std::move(*fetched_);
            fetched_.reset();
        }
        if (done) {
            done(activated);
        }
    });
}

RemoteConfigValue RemoteConfigService::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) {
        return RemoteConfigValue(it->second, RemoteValueSource::Remote);
    }
    if (auto it = defaults_.find(key); it != defaults_.end()) {
        return RemoteConfigValue(it->second, RemoteValueSource::Default);
    }
    return RemoteConfigValue();
}

} // namespace engine::sdk
