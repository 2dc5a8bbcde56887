/*
 * Fills a single launching request for the loading screen and raises it last, once base
 * initialization and the frame-rate target are done.
 */
#include "framework/core/Launcher.h"

#include "engine/core/Engine.h"

namespace Sorvane::Core {

void Launcher::Initialize() {
    BaseLauncher::Initialize();
    engine::Time::SetTargetFrameRate(kFrameRate);
    Events::LoadingScreenData data;
    data.IsLaunching = true;
    data.Scene = kHomeScene;
    data.MinLoadTime = kMinLoadTime;
    loadingScreenEvent->Raise(data);
}

} // namespace Sorvane::Core
