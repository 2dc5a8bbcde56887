/*
 * Creates the start scene's service objects, most of them an object named after the one component
 * it carries. The only wiring is the two ad switches on the first object and the watcher handed to
 * the no-internet popup; the other components are added with no fields set here. The order of the
 * calls therefore matters more than their content.
 */
#include "content/scenes/ServicesScene.h"

#include "engine/core/GameObject.h"
#include "services/ads/AdMgr.h"
#include "services/ads/GoogleAdmobManager.h"
#include "services/ads/InterstitialSplashAd.h"
#include "services/ads/RootManager.h"
#include "services/analytics/HandleFireBase.h"
#include "services/analytics/RemoteConfig.h"
#include "services/connectivity/CheckInternetConnection.h"
#include "services/connectivity/GDPRScript.h"
#include "services/connectivity/NoInternetPopup.h"
#include "services/notifications/NotificationScheduler.h"

namespace content {

using engine::GameObject;

void BuildServiceObjects() {
    // The switches come first: every ad component reads them without checking.
    auto& root = GameObject::Create("RootManager").AddComponent<RootManager>();
    root.isShowAds = true;
    root.isCapInter = true;

    GameObject::Create("HandleFireBase").AddComponent<HandleFireBase>();
    GameObject::Create("RemoteConfig").AddComponent<Sorvane::Scripts::AdsLib::RemoteConfig>();
    GameObject::Create("NotificationScheduler").AddComponent<Dev::Scripts::Utils::NotificationScheduler>();

    // Kept as a reference because the popup is built against this watcher, which must exist before
    // the Build call below.
    auto& watcher =
        GameObject::Create("CheckInternetConnection").AddComponent<Dev::Scripts::AdsLib::CheckInternetConnection>();
    Dev::Scripts::AdsLib::NoInternetPopup::Build(watcher);
    GameObject::Create("GDPRScript").AddComponent<Dev::Scripts::AdsLib::GDPRScript>();

    GameObject::Create("AdMgr").AddComponent<AdMgr>();
    GameObject::Create("GoogleAdmobManager").AddComponent<GoogleAdmobManager>();
    GameObject::Create("InterstitialSplashAd").AddComponent<InterstitialSplashAd>();
}

} // namespace content
