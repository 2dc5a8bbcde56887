#include "services/ads/AdConfig.h"

#include "engine/base/JsonProblem.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"

void AdConfig::OnChangeAdsConfig(std::string& banner, std::string& inter, std::string& reward, std::string& appOpenAds,
                                 std::string& mrec, std::string& key) const {
    banner = Android_Banner;
    inter = Android_Inter;
    reward = Android_Reward;
    appOpenAds = Android_AppOpenAds;
    mrec = Android_Mrec;
    key = MaxSDKKey;
}

bool AdConfig::Deserialize(const std::string& text, const std::string& origin) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error&) {
        // The parser's own message quotes the text around the fault, which may be the SDK key: give the place.
        engine::Log::Error("AdConfig: " + origin + " is not valid JSON (" + engine::JsonProblem(text) + ")");
        return false;
    }
    if (!root.is_object()) {
        engine::Log::Error("AdConfig: " + origin + " does not hold a JSON object");
        return false;
    }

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
    auto wrongType = [&origin](const std::string& key, const char* expected) {
        engine::Log::Warning("AdConfig: " + origin + ": \"" + key + "\" is not " + expected + "; skipped");
    };
    for (const auto& [key, value] : root.items()) {
        if (key == "IsContainAdmob") {
            value.is_boolean() ? void(IsContainAdmob = value.get<bool>()) : wrongType(key, "a boolean");
            continue;
        }
        if (key == "AdTimeDelay") {
            if (value.is_number_integer() && value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX) {
                AdTimeDelay = static_cast<int32_t>(value.get<int64_t>());
            } else {
                wrongType(key, "a 32-bit integer");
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
