/*
 * Polls reachability in one endless routine, started at the first frame, and keeps the connection
 * flag and the popup in step with the answer. The popup must be assigned before that frame,
 * because OnStart already hides it.
 */
#include "services/connectivity/CheckInternetConnection.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/WebClient.h"
#include "engine/sdk/PlatformIntents.h"
#include "engine/sdk/Reachability.h"

namespace Dev::Scripts::AdsLib {

void CheckInternetConnection::OnCreate() {
    MonoSingleton::OnCreate();
    if (m_Instance.Get() != this) {
        return; // the duplicate's object is gone already
    }
    engine::KeepAlive(GetGameObject());
}

void CheckInternetConnection::OnStart() {
    isConnection = true;
    popup->SetActive(false);
    StartRoutine(Watch_());
}

engine::Routine CheckInternetConnection::Watch_() {
    co_await engine::WaitSeconds(5);
    while (true) {
        if (IsWifiTurnOn()) {
            isConnection = true;
            popup->SetActive(false);
            // The two waits set how late a change is noticed: a lost connection can take about
            // five seconds to show the popup, a restored one about one second to hide it.
            co_await engine::WaitSeconds(5);
        } else {
            isConnection = false;
            popup->SetActive(true);
            co_await engine::WaitSeconds(1);
        }
    }
}

void CheckInternetConnection::OpenNetworkSettings() {
    // Only the popup changes here; isConnection waits for the next look in Watch_.
    if (IsWifiTurnOn()) {
        popup->SetActive(false);
    } else {
        SettinWifi();
    }
}

bool CheckInternetConnection::IsWifiTurnOn() const {
    return engine::sdk::Reachability::Current().IsReachable();
}

void CheckInternetConnection::SettinWifi() {
    try {
        engine::sdk::PlatformIntents::Current().OpenWifiSettings();
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
    }
}

engine::Routine CheckInternetConnection::GetInternetConnection() {
    auto request = engine::WebClient::Current().Get(probeUrl);
    co_await request->Completion();
    // Watch_ writes the same flag, so its next look replaces the probe's result.
    isConnection = request->Succeeded();
    engine::Log::Info(std::string("is Internet = ") + (isConnection ? "True" : "False"));
    co_await engine::WaitSeconds(5);
}

} // namespace Dev::Scripts::AdsLib
