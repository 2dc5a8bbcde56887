#pragma once
#include "engine/core/Ref.h"
#include "framework/ui/popups/BasePopupController.h"

namespace Dev::Scripts::UI::GameScene {

/// The popup stack of the story and contest scenes, published through `Instance` so that the chapters
/// and the contest can open the result popups.
class GamePopupController : public Sorvane::UI::Popups::BasePopupController {
public:
    /// The registered controller; a destroyed one reads as none.
    static GamePopupController* Instance() { return instance_.Get(); }
    static void SetInstance(GamePopupController* controller) { instance_ = controller; }

    /// Popup set-up, then GamePopup without animation.
    void Initialize() override;
    void ShowSettingsPopup();
    void ShowDoneGamePopup();
    void ShowBattleDonePopup();

protected:
    /// Registers, unless another live controller is: then this component destroys itself.
    void OnCreate() override;

private:
    static void RegisterReset_();
    inline static engine::Ref<GamePopupController> instance_;
};

} // namespace Dev::Scripts::UI::GameScene
