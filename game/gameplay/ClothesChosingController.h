#pragma once
#include "engine/tween/Tween.h"
#include "game/gameplay/ItemChosingController.h"

namespace engine {
class GameObject;
class Slider;
} // namespace engine

namespace Dev::Scripts::GamePlay {

/// The clothes panel: the dress-up engine with the outfit score bar and the next button to the make-up panel.
class ClothesChosingController : public ItemChosingController {
public:
    engine::Ref<engine::Slider> scoreSlider;
    /// Holds a button; shown once the outfit scores.
    engine::Ref<engine::GameObject> nextButton;

    void Init() override;
    void SelectItem(Item& item) override;
    void AfterEquipItem(EquipSlot& slot) override;
    void CheckUnchoose(const std::vector<engine::RaycastHit>& hits) override;
    void EmptyEquipSlot(EquipSlot& slot) override;
    void UpdateScore();
    /// The next button's handler.
    void Next();

private:
    engine::Tween DTScoreSlider;
};

} // namespace Dev::Scripts::GamePlay
