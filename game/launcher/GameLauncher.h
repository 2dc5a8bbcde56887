#pragma once
#include "engine/core/Ref.h"
#include "framework/core/BaseLauncher.h"

namespace Sorvane::Events {
class Event;
}

namespace Dev::Scripts::Launcher {

/// The launcher of each play scene: the launch step, the end of the loading screen, the banner, the remote
/// interstitial spacing, and a save of the data file when the application pauses or quits.
class GameLauncher : public Sorvane::Core::BaseLauncher {
public:
    engine::Ref<Sorvane::Events::Event> loadingEventDoneEvent;

    void OnStart() override;
    /// Time scale 0 while paused; for authored bindings.
    void OnPauseGame(bool pause);

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

} // namespace Dev::Scripts::Launcher
