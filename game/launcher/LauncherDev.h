#pragma once
#include "engine/core/Ref.h"
#include "framework/core/BaseLauncher.h"

namespace Sorvane::Events {
class LoadingScreenEvent;
}
namespace Sorvane::Variables {
class BooleanVariable;
}

namespace Dev::Scripts::Launcher {

/// The start scene's launcher: the launch step, 60 frames a second, and the first interstitial postponed.
class LauncherDev : public Sorvane::Core::BaseLauncher {
public:
    engine::Ref<Sorvane::Variables::BooleanVariable> firstPlay;
    /// Held, never raised.
    engine::Ref<Sorvane::Events::LoadingScreenEvent> loadingScreenEvent;

    void Initialize() override;
    void OnStart() override { Initialize(); }
};

} // namespace Dev::Scripts::Launcher
