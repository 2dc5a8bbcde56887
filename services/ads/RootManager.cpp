/*
 * Registers the single holder of the ad switches, fills in its version fields at start and later
 * copies one remote setting into the stored preferences.
 */
#include "services/ads/RootManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Parse.h"
#include "engine/platform/AppInfo.h"
#include "engine/sdk/RemoteConfigService.h"
#include "framework/pattern/UtilGame.h"
#include "services/ads/GameData.h"

void RootManager::OnCreate() {
    if (!Instance) {
        engine::KeepAlive(GetGameObject());
        Instance = this;
    } else if (Instance.Get() != this) {
        // Removes the duplicate's whole object, not just this component.
        engine::Destroy(&GetGameObject());
    }
}

void RootManager::OnStart() {
    std::string text = engine::Engine::Current().GetAppInfo().Version();
    // Dots are dropped, not padded: "1.2.3" becomes "123", and "1.23" gives the same text.
    std::erase(text, '.');
    version = text;
    InNewVersion = UtilGame::GetDataBool(UtilGame::KEY_NEWVERSION, false, "none");
    Invoke(&RootManager::Remote, 3.0f, "Remote");
}

void RootManager::Remote() {
    // No holder registers a default for this key, so before an activation the text is empty.
    const std::string text = engine::sdk::RemoteConfigService::Current().GetValue("InterSplash").StringValue();
    // The parse writes straight into xData. On failure the stored preference becomes 1 while xData
    // is 0, so the two differ.
    if (engine::TryParseInt32(text, xData)) {
        engine::Log::Info("InterSplash " + std::to_string(xData));
        Dev::Scripts::Full_Ads::GameData::SetInterSplash(xData);
    } else {
        engine::Log::Info("InterSplash_defaul 1");
        Dev::Scripts::Full_Ads::GameData::SetInterSplash(1);
    }
}
