#pragma once
// Small requests the game's popups share: paced interstitials, the medium rectangle, scene changes and coin
// flights. A scene without the ad facade (a test scene, or one loaded before the start scene) skips the ads.
#include <functional>
#include <string>

#include "engine/core/Transform.h"
#include "framework/events/FlyCoinEvent.h"
#include "framework/events/LoadingScreenEvent.h"
#include "services/ads/AdMgr.h"

namespace Dev::Scripts::UI {

/// An interstitial request with an empty callback; the facade decides whether one shows.
inline void RequestInterstitial() {
    if (engine::Ref<AdMgr> ads = AdMgr::Instance()) {
        ads->OnInterstitialView([] {});
    }
}

inline void SetMrec(bool on) {
    if (engine::Ref<AdMgr> ads = AdMgr::Instance()) {
        ads->SetOnMrec(on);
    }
}

/// Rewarded request; without the facade nothing is granted.
inline void RequestReward(std::function<void()> onSuccess, std::function<void()> onFail) {
    if (engine::Ref<AdMgr> ads = AdMgr::Instance()) {
        ads->OnRewardView(std::move(onSuccess), std::move(onFail));
    }
}

/// The launching presentation to `scene`, shown at least `minLoadTime` seconds.
inline void RequestScene(Sorvane::Events::LoadingScreenEvent& event, std::string scene, float minLoadTime) {
    Sorvane::Events::LoadingScreenData data;
    data.Scene = std::move(scene);
    data.IsLaunching = true;
    data.MinLoadTime = minLoadTime;
    event.Raise(data);
}

/// Coins fly from the (x, y) world position of `from`; `onLanded` runs once they have arrived.
inline void FlyCoins(Sorvane::Events::FlyCoinEvent& event, const engine::Transform& from,
                     std::function<void()> onLanded) {
    Sorvane::Events::FlyCoinData data(from.Position().xy(), std::move(onLanded));
    event.Raise(data);
}

} // namespace Dev::Scripts::UI
