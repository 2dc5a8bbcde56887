#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Asset.h"

namespace engine {
class Engine;
}

/// The ad configuration, loaded from the resources as "AdConfig": the mediation SDK key, its ad units per
/// format, the second network's keys and units, and the interstitial spacing used until the game sets its own.
/// Every value is configuration, authored in the resource file; the SDK key is a secret and never logged.
class AdConfig : public engine::Asset {
public:
    static constexpr const char* ResourceName = "AdConfig";

    /// Hands out, in this order, the Android banner, interstitial, rewarded, app-open and medium-rectangle
    /// units and the mediation SDK key.
    void OnChangeAdsConfig(std::string& banner, std::string& inter, std::string& reward, std::string& appOpenAds,
                           std::string& mrec, std::string& key) const;

    int32_t AdDelay() const { return AdTimeDelay; }
    const std::string& AndroidBanner() const { return Android_Banner; }
    const std::string& AndroidInter() const { return Android_Inter; }
    const std::string& AndroidReward() const { return Android_Reward; }
    const std::string& AndroidAppOpenAds() const { return Android_AppOpenAds; }
    const std::string& AndroidMrec() const { return Android_Mrec; }
    const std::string& IOSBanner() const { return IOS_Banner; }
    const std::string& IOSInter() const { return IOS_Inter; }
    const std::string& IOSReward() const { return IOS_Reward; }
    const std::string& IOSAppOpenAds() const { return IOS_AppOpenAds; }
    const std::string& IOSMrec() const { return IOS_Mrec; }
    /// The second network's fallback and splash interstitial units.
    const std::string& AdmobInter() const { return Admob_Inter; }
    const std::string& AdmobInterSplash() const { return Admob_InterSplash; }

    /// Fills the fields from the JSON text of the resource (keys are the field names). Text that is not a JSON
    /// object is logged as an error with `origin` and changes nothing; a key of the wrong type or an unknown
    /// key is logged as a warning and skipped. Returns false when the text was not usable.
    bool Deserialize(const std::string& text, const std::string& origin);

private:
    bool IsContainAdmob = false;
    int32_t AdTimeDelay = 0;
    std::string MaxSDKKey;
    std::string AdmobSDKKey_Android;
    std::string AdmobSDKKey_IOS;
    std::string Android_Banner;
    std::string Android_Inter;
    std::string Android_Reward;
    std::string Android_AppOpenAds;
    std::string Android_Mrec;
    std::string IOS_Banner;
    std::string IOS_Inter;
    std::string IOS_Reward;
    std::string IOS_AppOpenAds;
    std::string IOS_Mrec;
    std::string Admob_Inter;
    std::string Admob_InterSplash;
};

/// Registers "AdConfig" with `engine`, read from the JSON file at `path` when it is first loaded. A file that
/// is missing or unreadable is logged as an error and gives an empty configuration.
void RegisterAdConfig(engine::Engine& engine, std::string path);

#ifdef GLIMMORA_SOURCE_DIR
/// The authored resource in the source tree, for builds that know where it is.
inline std::string AdConfigSourcePath() {
    return std::string(GLIMMORA_SOURCE_DIR) + "/content/resources/AdConfig.json";
}
inline void RegisterAdConfig(engine::Engine& engine) {
    RegisterAdConfig(engine, AdConfigSourcePath());
}
#endif
