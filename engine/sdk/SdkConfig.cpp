#include "engine/sdk/SdkConfig.h"


#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonInput.h"

namespace engine::sdk {

namespace {

using nlohmann::json;

constexpr double kMaxSeconds = 365.0 * 24 * 3600;
constexpr double kMaxRevenue = 1e6;
constexpr double kMaxDensity = 16;

/// Reads the members of one settings object into fields, warning about wrong types and unknown keys.
class Reader {
public:
    Reader(const json* object, std::string path, std::string origin)
        : object_(object), path_(std::move(path)), origin_(std::move(origin)) {}
    Reader(const Reader&) = delete;
    ~Reader() {
        if (!object_) {
            return;
        }
        for (auto it = object_->begin(); it != object_->end(); ++it) {
            if (!known_.count(it.key())) {
                Warn(it.key(), "is not a known key");
            }
        }
    }

    /// Below `min` is held at `min`; above `max` is refused, keeping the default.
    void Number(const char* key, double& out, double min, double max) {
        if (const json* v = Find(key)) {
            if (!v->is_number()) {
                Warn(key, "must be a number");
            } else if (v->get<double>() > max) {
                Warn(key, "must be at most " + std::to_string(static_cast<int64_t>(max)));
            } else {
                out = std::max(min, v->get<double>());
            }
        }
    }
    /// Seconds of simulated waiting: at most a year, so no date arithmetic on them can overflow.
    void Seconds(const char* key, double& out) { Number(key, out, 0, kMaxSeconds); }
    void Rate(const char* key, double& out) {
        Number(key, out, 0.0, std::numeric_limits<double>::max());
        if (out > 1) {
            out = 1;
        }
    }
    template <class I> void Integer(const char* key, I& out) {
        if (const json* v = Find(key)) {
            std::optional<int64_t> n =
                JsonInput::WholeNumber(*v, std::numeric_limits<I>::min(), std::numeric_limits<I>::max());
            if (n) {
                out = static_cast<I>(*n);
            } else {
                Warn(key, "must be a whole number");
            }
        }
    }
    void Bool(const char* key, bool& out) {
        if (const json* v = Find(key)) {
            if (v->is_boolean()) {
                out = v->get<bool>();
            } else {
                Warn(key, "must be true or false");
            }
        }
    }
    void Text(const char* key, std::string& out) {
        if (const json* v = Find(key)) {
            if (v->is_string()) {
                out = v->get<std::string>();
            } else {
                Warn(key, "must be a text");
            }
        }
    }
    /// An enumeration by name, or by its number.
    template <class E> void Enum(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) {
        const json* v = Find(key);
        if (!v) {
            return;
        }
        for (auto& [name, value] : names) {
            if ((v->is_string() && v->get<std::string>() == name) ||
                (v->is_number_integer() && v->get<int64_t>() == static_cast<int64_t>(value))) {
                out = value;
                return;
            }
        }
        std::string allowed;
        for (auto& [name, value] : names) {
            allowed += allowed.empty() ? "" : ", ";
            allowed += name;
        }
        Warn(key, "must be one of " + allowed);
    }
    /// The reader of a nested object; an absent or wrong-typed member reads as nothing.
    const json* Object(const char* key) {
        const json* v = Find(key);
        if (v && !v->is_object()) {
            Warn(key, "must be an object");
            return nullptr;
        }
        return v;
    }
    std::string Path(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
    const std::string& Origin() const { return origin_; }

private:
    const json* Find(const char* key) {
        known_.insert(key);
        if (!object_) {
            return nullptr;
        }
        auto it = object_->find(key);
        return it == object_->end() ? nullptr : &*it;
    }
    void Warn(const std::string& key, const std::string& what) const {
        Log::Warning(origin_ + ": " + (path_.empty() ? key : path_ + "." + key) + " " + what + "; ignored");
    }

    const json* object_;
    std::string path_;
    std::string origin_;
    std::set<std::string> known_;
};

void ReadFullScreen(Reader& parent, const char* key, SdkSettings::FullScreenAd& s, bool rewarded) {
    Reader r(parent.Object(key), parent.Path(key), parent.Origin());
    r.Rate("fillRate", s.fillRate);
    r.Seconds("loadLatency", s.loadLatency);
    r.Integer("loadErrorCode", s.loadErrorCode);
    r.Bool("failToDisplay", s.failToDisplay);
    r.Seconds("autoCloseSeconds", s.autoCloseSeconds);
    r.Bool("neverClose", s.neverClose);
    r.Bool("click", s.click);
    r.Number("revenue", s.revenue, 0, kMaxRevenue);
    if (rewarded) {
        r.Bool("closeWithoutReward", s.closeWithoutReward);
        r.Text("rewardLabel", s.rewardLabel);
        r.Integer("rewardAmount", s.rewardAmount);
    }
}

void ReadView(Reader& parent, const char* key, SdkSettings::ViewAd& s) {
    Reader r(parent.Object(key), parent.Path(key), parent.Origin());
    r.Rate("fillRate", s.fillRate);
    r.Seconds("loadLatency", s.loadLatency);
    r.Integer("loadErrorCode", s.loadErrorCode);
    r.Bool("click", s.click);
    r.Number("revenue", s.revenue, 0, kMaxRevenue);
}

const std::initializer_list<std::pair<const char*, ConsentStatus>> kConsentNames = {
    {"unknown", ConsentStatus::Unknown},
    {"notRequired", ConsentStatus::NotRequired},
    {"required", ConsentStatus::Required},
    {"obtained", ConsentStatus::Obtained},
};

void ReadAll(const json& root, SdkSettings& s, const std::string& origin) {
    Reader top(&root, "", origin);
    {
        Reader m(top.Object("mediation"), "mediation", origin);
        m.Seconds("initLatency", s.mediation.initLatency);
        m.Number("screenDensity", s.mediation.screenDensity, 0, kMaxDensity);
        m.Text("networkName", s.mediation.networkName);
        ReadFullScreen(m, "appOpen", s.mediation.appOpen, false);
        ReadFullScreen(m, "interstitial", s.mediation.interstitial, false);
        ReadFullScreen(m, "rewarded", s.mediation.rewarded, true);
        ReadView(m, "banner", s.mediation.banner);
        ReadView(m, "mrec", s.mediation.mrec);
    }
    {
        Reader n(top.Object("secondNetwork"), "secondNetwork", origin);
        n.Seconds("initLatency", s.secondNetwork.initLatency);
        n.Text("networkName", s.secondNetwork.networkName);
        Reader i(n.Object("interstitial"), n.Path("interstitial"), origin);
        auto& a = s.secondNetwork.interstitial;
        i.Rate("fillRate", a.fillRate);
        i.Seconds("loadLatency", a.loadLatency);
        i.Integer("loadErrorCode", a.loadErrorCode);
        i.Text("loadErrorMessage", a.loadErrorMessage);
        i.Bool("failToDisplay", a.failToDisplay);
        i.Seconds("autoCloseSeconds", a.autoCloseSeconds);
        i.Bool("neverClose", a.neverClose);
        i.Bool("click", a.click);
        i.Integer("paidMicros", a.paidMicros);
        i.Text("currency", a.currency);
    }
    {
        Reader c(top.Object("consent"), "consent", origin);
        c.Seconds("latency", s.consent.latency);
        c.Enum("status", s.consent.status, kConsentNames);
        c.Bool("formAvailable", s.consent.formAvailable);
        c.Text("deviceHashedId", s.consent.deviceHashedId);
        c.Text("updateError", s.consent.updateError);
        c.Text("formLoadError", s.consent.formLoadError);
        c.Text("formShowError", s.consent.formShowError);
        c.Enum("formResult", s.consent.formResult, kConsentNames);
    }
    {
        Reader a(top.Object("analytics"), "analytics", origin);
        a.Seconds("latency", s.analytics.latency);
        a.Integer("dependencyStatus", s.analytics.dependencyStatus);
    }
    {
        Reader r(top.Object("remoteConfig"), "remoteConfig", origin);
        r.Seconds("latency", s.remoteConfig.latency);
        r.Text("file", s.remoteConfig.file);
        r.Enum("fetch", s.remoteConfig.fetch,
               {{"success", RemoteFetchOutcome::Success},
                {"throttled", RemoteFetchOutcome::Throttled},
                {"failure", RemoteFetchOutcome::Failure},
                {"cancelled", RemoteFetchOutcome::Cancelled}});
        r.Seconds("throttleSeconds", s.remoteConfig.throttleSeconds);
    }
    {
        Reader p(top.Object("permissions"), "permissions", origin);
        p.Seconds("latency", s.permissions.latency);
        p.Enum("state", s.permissions.state,
               {{"notAsked", PermissionState::NotAsked},
                {"granted", PermissionState::Granted},
                {"denied", PermissionState::Denied}});
        p.Bool("answerGranted", s.permissions.answerGranted);
    }
    top.Enum("reachability", s.reachability,
             {{"none", NetworkReachability::NotReachable},
              {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
              {"wifi", NetworkReachability::ReachableViaLocalAreaNetwork}});
    {
        Reader i(top.Object("intents"), "intents", origin);
        i.Bool("throwOnStart", s.intents.throwOnStart);
    }
}

} // namespace

SdkConfig::SdkConfig(Engine& engine) : engine_(engine) {
    Reload();
}

void SdkConfig::SetSettingsPath(std::string path) {
    path_ = std::move(path);
    Reload();
}

std::string SdkConfig::SettingsPath() const {
    return path_.empty() ? DataPath(FileName) : path_;
}

std::string SdkConfig::DataPath(const std::string& fileName) const {
    return AppInfo::PathJoin(engine_.GetAppInfo().PersistentDataPath(), fileName);
}

void SdkConfig::Reload() {
    settings_ = SdkSettings{};
    const std::string path = SettingsPath();
    if (!Files::Exists(path)) {
        if (!path_.empty()) {
            Log::Warning("SDK settings file " + path + " not found; using the defaults");
        }
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        Log::Error("SDK settings file " + path + " cannot be read; using the defaults");
        return;
    }
    LoadFromText(text.str(), path);
}

bool SdkConfig::LoadFromText(const std::string& text, const std::string& origin) {
    json root;
    std::string error;
    if (!JsonInput::Parse(text, origin, root, error)) {
        Log::Error(error + "; using the SDK defaults");
        settings_ = SdkSettings{};
        return false;
    }
    if (!root.is_object()) {
        Log::Error(origin + " is not a JSON object; using the SDK defaults");
        settings_ = SdkSettings{};
        return false;
    }
    SdkSettings parsed;
    ReadAll(root, parsed, origin);
    settings_ = std::move(parsed);
    return true;
}

} // namespace engine::sdk
