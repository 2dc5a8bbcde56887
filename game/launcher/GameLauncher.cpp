/*
 * Runs the launch step before announcing that loading is done, then turns the banner on and hands
 * the interstitial spacing to the ads facade. Pausing or quitting the application writes the game
 * data.
 */
#include "game/launcher/GameLauncher.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "framework/data_storage/GameData.h"
#include "framework/events/Event.h"
#include "services/ads/AdMgr.h"
#include "services/analytics/RemoteConfig.h"

namespace Dev::Scripts::Launcher {

void GameLauncher::OnStart() {
    Initialize();
    loadingEventDoneEvent->Raise();
    if (engine::Ref<AdMgr> ads = AdMgr::Instance()) {
        ads->SetOnBannerView(true);
    }
    // Stays 30 when there is no remote config instance.
    double delay = 30.0;
    if (Sorvane::Scripts::AdsLib::RemoteConfig::Instance) {
        delay = Sorvane::Scripts::AdsLib::RemoteConfig::Instance->InterDelay;
    }
    // Truncation drops the fraction, so 45.9 is passed on as 45.
    AdMgr::SetTimeDelayAds(static_cast<int32_t>(std::trunc(delay)));
}

void GameLauncher::OnPauseGame(bool pause) {
    engine::Engine::Current().SetTimeScale(pause ? 0.0f : 1.0f);
}

void GameLauncher::OnApplicationPause(bool paused) {
    if (paused) {
        Sorvane::DataStorage::GameData::Save();
    }
}

void GameLauncher::OnApplicationQuit() {
    Sorvane::DataStorage::GameData::Save();
}

} // namespace Dev::Scripts::Launcher
