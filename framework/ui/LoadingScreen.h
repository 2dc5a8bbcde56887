#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "framework/core/BaseMono.h"
#include "framework/events/LoadingScreenData.h"

namespace Sorvane::UI {

/// Covers every scene change and survives it. A request empties the object pool, then loads the scene in
/// the background behind one of two panels, holding its activation until the minimum time (unscaled) has
/// passed, the load has reached 90 % and the optional launch condition holds; the new scene's loading-done
/// event uncovers the screen. Requests that come while a load is under way are dropped. A load that fails
/// (an unknown scene, a failing step) is logged once and undone: time scale restored, screen hidden.
class LoadingScreen : public Core::BaseMono {
public:
    /// Activated to cover the screen, deactivated to uncover it.
    engine::Ref<engine::Canvas> canvas;
    /// Alpha of the in-game cover.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    /// The launching panel (header "Launching"): progress bar and percentage.
    engine::Ref<engine::GameObject> launching;
    engine::Ref<engine::Slider> progress;
    /// The in-game panel (header "Loading"): the animated logo over a fading cover.
    engine::Ref<engine::GameObject> loading;
    engine::Ref<engine::Transform> logo;
    engine::Ref<engine::TextLabel> txtLoading;

    /// From the start of a load until the screen is uncovered.
    bool Loading() const { return loading_; }

    /// Entry for a request, bound to the loading-screen event's listener.
    void Load(const Events::LoadingScreenData& data);
    /// Bound to the loading-done event of the scenes' launchers; it does not look at Loading.
    void OnLoadingFinished();

    void OnCreate() override;
    void OnStart() override;

private:
    void Launching(const std::string& scene, float minLoadTime, std::function<bool()> launchCondition);
    void LoadScene(const std::string& scene, float minLoadTime, std::function<bool()> launchCondition);
    engine::Routine LaunchingRoutine_(std::string scene, float minLoadTime, std::function<bool()> launchCondition);
    engine::Routine LoadSceneRoutine_(std::string scene, float minLoadTime, std::function<bool()> launchCondition);

    /// Ends a load that failed: time scale back, screen hidden, ready for the next request.
    void Abandon_(bool inGame);

    bool loading_ = false;
    /// The game's time scale saved by an in-game load.
    float _timeScale = 1;
};

} // namespace Sorvane::UI
