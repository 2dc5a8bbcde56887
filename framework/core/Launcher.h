#pragma once
#include "engine/core/Ref.h"
#include "framework/core/BaseLauncher.h"
#include "framework/events/LoadingScreenEvent.h"

namespace Sorvane::Core {

/// Start-scene launcher of a level-based game: on its first frame it runs the launch step, then asks the
/// loading screen for the home scene.
class Launcher : public BaseLauncher {
public:
    engine::Ref<Events::LoadingScreenEvent> loadingScreenEvent;

    static constexpr int kFrameRate = 60;
    static constexpr float kMinLoadTime = 4.0f;
    static constexpr const char* kHomeScene = "HomeScene";

    /// The launch step, the frame-rate target, then the launching request for the home scene.
    void Initialize() override;

    void OnStart() override { Initialize(); }
};

} // namespace Sorvane::Core
