#pragma once
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/sdk/AdDisplay.h"
#include "engine/sdk/MediationSdk.h"
#include "engine/sdk/RecordFile.h"
#include "engine/sdk/SdkConfig.h"
#include "services/ads/AdConfig.h"
#include "services/ads/AdMgr.h"
#include "services/ads/ApplovinAds.h"
#include "services/ads/GoogleAdmobManager.h"
#include "services/ads/InterstitialSplashAd.h"
#include "services/ads/RootManager.h"
#include "services/analytics/HandleFireBase.h"
#include "tests/support/Fixture.h"

namespace adstest {

/// Units of the test configuration, one per format, so that a record names the format it came from.
inline const std::string kSdkKey = "test-sdk-key-5f1c9a0e7b3d42c6";
inline const std::string kBanner = "test-banner";
inline const std::string kInter = "test-inter";
inline const std::string kReward = "test-reward";
inline const std::string kAppOpen = "test-appopen";
inline const std::string kMrec = "test-mrec";
inline const std::string kFallbackUnit = "test-admob-inter";
inline const std::string kSplashUnit = "test-admob-splash";

/// The engine fixture with the ad layer at hand: a test "AdConfig", the simulated SDKs' settings, the
/// components of the start scene made on demand, and a clock stepped in frames of 1/64 s so that game times
/// are exact binary fractions.
class AdsTest : public testsupport::EngineTest {
public:
    static constexpr double kFrame = 1.0 / 64.0;

protected:
    AdsTest() { Settings().mediation.networkName = "TestNetwork"; }

    engine::sdk::SdkSettings& Settings() { return engine::sdk::SdkConfig::Current().Settings(); }
    engine::sdk::MediationSdk& Mediation() { return engine::sdk::MediationSdk::Current(); }
    engine::sdk::AdDisplay& Display() { return engine::sdk::AdDisplay::Current(); }
    RootManager& Root() { return *RootManager::Instance; }
    AdMgr& Facade() { return *AdMgr::Instance(); }
    ApplovinAds& Provider() { return dynamic_cast<ApplovinAds&>(*Facade().Provider()); }

    std::string DataFile(const std::string& name) const { return engine::AppInfo::PathJoin(dataDir, name); }
    std::string WriteFile(const std::string& name, const std::string& text) const {
        std::ofstream(DataFile(name), std::ios::binary) << text;
        return DataFile(name);
    }

    /// Registers "AdConfig" from a test file with the units above and a spacing of 30 s.
    void RegisterTestConfig() {
        nlohmann::json config = {
            {"AdTimeDelay", 30},       {"MaxSDKKey", kSdkKey},         {"Android_Banner", kBanner},
            {"Android_Inter", kInter}, {"Android_Reward", kReward},    {"Android_AppOpenAds", kAppOpen},
            {"Android_Mrec", kMrec},   {"Admob_Inter", kFallbackUnit}, {"Admob_InterSplash", kSplashUnit},
        };
        RegisterAdConfig(Eng(), WriteFile("AdConfig.json", config.dump()));
    }

    /// The ad switches, all on.
    void MakeSwitches() {
        auto& root = engine::GameObject::Create("RootManager").AddComponent<RootManager>();
        root.isShowAds = true;
        root.isCapInter = true;
        root.isShowAoA = true;
    }
    void MakeAnalytics() { engine::GameObject::Create("HandleFireBase").AddComponent<HandleFireBase>(); }
    void MakeFallback() { engine::GameObject::Create("GoogleAdmobManager").AddComponent<GoogleAdmobManager>(); }
    void MakeSplash() { engine::GameObject::Create("InterstitialSplashAd").AddComponent<InterstitialSplashAd>(); }
    void MakeFacade() { engine::GameObject::Create("AdMgr").AddComponent<AdMgr>(); }

    /// What the start scene holds, with the test configuration.
    void MakeAdServices() {
        RegisterTestConfig();
        MakeSwitches();
        MakeAnalytics();
        MakeFallback();
        MakeFacade();
    }
    /// Long enough for the SDK to initialise, the delayed set-up to run and every first load to answer.
    void WaitForFirstLoads() { Advance(4.0); }

    double Now() { return Eng().GameTime(); }
    /// Steps frames of `frame` seconds covering `seconds`.
    void Advance(double seconds, double frame = kFrame) {
        const int frames = static_cast<int>(std::ceil(seconds / frame - 1e-9));
        for (int i = 0; i < frames; ++i) {
            Eng().Step(frame);
        }
    }
    /// Steps until `done` holds, at most `limit` seconds; true when it held.
    bool AdvanceUntil(const std::function<bool()>& done, double limit, double frame = kFrame) {
        for (double t = 0; t < limit; t += frame) {
            if (done()) {
                return true;
            }
            Eng().Step(frame);
        }
        return done();
    }
    bool Showing(const std::string& format) { return Display().IsShowing() && Display().Showing()->format == format; }

    std::vector<nlohmann::json> Records(const std::string& file) const {
        return engine::sdk::RecordFile::ReadAll(DataFile(file));
    }
    /// The analytics events of that name read back from analytics.jsonl, in order.
    std::vector<nlohmann::json> SentEvents(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (auto& r : Records("analytics.jsonl")) {
            if (r.value("type", "") == "event" && r.value("name", "") == name) {
                out.push_back(r);
            }
        }
        return out;
    }
    /// An event's parameters as name to value, in the file's order.
    static std::vector<std::pair<std::string, nlohmann::json>> Params(const nlohmann::json& event) {
        std::vector<std::pair<std::string, nlohmann::json>> out;
        for (auto& p : event["params"]) {
            for (auto& [key, value] : p.items()) {
                if (key != "name") {
                    out.emplace_back(p["name"].get<std::string>(), value);
                }
            }
        }
        return out;
    }
    size_t LogLines(engine::LogLevel level, const std::string& text) const {
        size_t n = 0;
        for (auto& e : log.Entries()) {
            n += e.level == level && e.text == text;
        }
        return n;
    }
};

} // namespace adstest
