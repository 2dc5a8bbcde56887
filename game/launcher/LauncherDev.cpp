#include "game/launcher/LauncherDev.h"

#include "engine/core/Engine.h"
#include "framework/variables/BooleanVariable.h"
#include "services/ads/AdMgr.h"

namespace Dev::Scripts::Launcher {

void LauncherDev::Initialize() {
    engine::Engine& eng = engine::Engine::Current();
    eng.SetTimeScale(1.0f);
    BaseLauncher::Initialize();
    eng.SetTargetFrameRate(60);
    // The facade allows an interstitial once the game time passes this plus the spacing.
    AdMgr::SetTimeShowAd(static_cast<float>(eng.GameTime()) + (firstPlay->Value() ? 60.0f : 30.0f));
}

} // namespace Dev::Scripts::Launcher
