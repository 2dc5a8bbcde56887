/*
 * Turns a JSON resource file into the ad settings that the facade and its provider read.
 * Registration only stores a loader; the file is opened and parsed when the loader runs. Parsing
 * matches each key against a table of pointers to the text fields, with the boolean and the number
 * handled apart, so a bad entry costs only itself.
 */
#include "services/ads/AdConfig.h"


#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/JsonInput.h"

// All six outputs have the same type, so swapped arguments would compile and mix up the units
// without a warning.
void AdConfig::OnChangeAdsConfig(std::string& banner, std::string& inter, std::string& reward, std::string& appOpenAds,
                                 std::string& mrec, std::string& key) const {
    banner = Android_Banner;
    inter = Android_Inter;
    reward = Android_Reward;
    appOpenAds = Android_AppOpenAds;
    mrec = Android_Mrec;
    key = MaxSDKKey;
}

namespace {
// One day, 24 * 3600. The AdTimeDelay warning below spells the number out, so the two must change
// together.
constexpr int64_t kMaxAdTimeDelay = 86400;
} // namespace

bool AdConfig::Deserialize(const std::string& text, const std::string& origin) {
    // The reader's error gives the place but never the text around it, which may be the SDK key.
    nlohmann::json root;
    std::string error;
    if (!engine::JsonInput::Parse(text, "AdConfig: " + origin + " is not valid JSON", root, error)) {
        engine::Log::Error(error);
        return false;
    }
    if (!root.is_object()) {
        engine::Log::Error("AdConfig: " + origin + " does not hold a JSON object");
        return false;
    }

    // The comparison is exact and case-sensitive. A new text field needs a row here, or its key is
    // reported as unknown.
    std::pair<const char*, std::string*> texts[] = {
        {"MaxSDKKey", &MaxSDKKey},
        {"AdmobSDKKey_Android", &AdmobSDKKey_Android},
        {"AdmobSDKKey_IOS", &AdmobSDKKey_IOS},
        {"Android_Banner", &Android_Banner},
        {"Android_Inter", &Android_Inter},
        {"Android_Reward", &Android_Reward},
        {"Android_AppOpenAds", &Android_AppOpenAds},
        {"Android_Mrec", &Android_Mrec},
        {"IOS_Banner", &IOS_Banner},
        {"IOS_Inter", &IOS_Inter},
        {"IOS_Reward", &IOS_Reward},
        {"IOS_AppOpenAds", &IOS_AppOpenAds},
        {"IOS_Mrec", &IOS_Mrec},
        {"Admob_Inter", &Admob_Inter},
        {"Admob_InterSplash", &Admob_InterSplash},
    };
    // Names the key and the expected type but leaves the value out, since the value may be the SDK
    // key.
    auto wrongType = [&origin](const std::string& key, const char* expected) {
        engine::Log::Warning("AdConfig: " + origin + ": \"" + key + "\" is not " + expected + "; skipped");
    };
    // Only keys present in the text are touched; a field whose key is absent keeps its earlier
    // value.
    for (const auto& [key, value] : root.items()) {
        if (key == "IsContainAdmob") {
            value.is_boolean() ? void(IsContainAdmob = value.get<bool>()) : wrongType(key, "a boolean");
            continue;
        }
        if (key == "AdTimeDelay") {
            // Seconds between interstitials: a negative or a year-long spacing is an authoring slip.
            if (auto n = engine::JsonInput::WholeNumber(value, 0, kMaxAdTimeDelay)) {
                // The upper bound fits in 32 bits, so the cast loses nothing.
                AdTimeDelay = static_cast<int32_t>(*n);
            } else {
                wrongType(key, "a whole number of seconds from 0 to 86400");
            }
            continue;
        }
        bool known = false;
        for (auto& [name, field] : texts) {
            if (key == name) {
                known = true;
                value.is_string() ? void(*field = value.get<std::string>()) : wrongType(key, "a text");
                break;
            }
        }
        if (!known) {
            engine::Log::Warning("AdConfig: " + origin + ": unknown key \"" + key + "\"; skipped");
        }
    }
    // True even when entries were skipped: it says only that the text was a JSON object.
    return true;
}

void RegisterAdConfig(engine::Engine& engine, std::string path) {
    engine.RegisterAsset<AdConfig>(AdConfig::ResourceName, [path = std::move(path)](AdConfig& config) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            engine::Log::Error("AdConfig: cannot read " + path);
            return;
        }
        std::stringstream text;
        text << in.rdbuf();
        config.Deserialize(text.str(), path);
    });
}
