#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/pattern/MonoSingleton.h"

namespace Dev::Scripts::AdsLib {

/// Watches the device's reachability for the whole run and shows the no-internet popup while it is offline:
/// first look 5 seconds after the first frame, then every 5 seconds while online and every second while
/// offline (game time, so nothing changes while the time scale is 0). Kept alive across scene loads.
class CheckInternetConnection : public Root::Scripts::Pattern::MonoSingleton<CheckInternetConnection> {
public:
    /// The no-internet popup (NoInternetPopup::Build makes one).
    engine::Ref<engine::GameObject> popup;
    /// The popup's settings button; nothing here reads it.
    engine::Ref<engine::GameObject> button;
    /// The last reachability result.
    bool isConnection = false;
    /// The page GetInternetConnection asks for.
    std::string probeUrl = "https://example.com/";

    /// Bound to the popup's button: hides the popup when the network is back, else opens the Wi-Fi settings.
    void OpenNetworkSettings();
    /// Reachable by any means, Wi-Fi or mobile data.
    bool IsWifiTurnOn() const;
    /// Opens the system's Wi-Fi settings; a failure is logged as an exception and otherwise ignored.
    void SettinWifi();
    /// One probe: a GET of `probeUrl`, `isConnection` = whether it succeeded, a log line, then 5 seconds.
    engine::Routine GetInternetConnection();

    void OnStart() override;

protected:
    /// The singleton's registration first (a duplicate is destroyed there), then keep-alive.
    void OnCreate() override;

private:
    engine::Routine Watch_();
};

} // namespace Dev::Scripts::AdsLib
