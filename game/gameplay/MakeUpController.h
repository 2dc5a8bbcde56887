#pragma once
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/ItemChosingController.h"

namespace engine {
class Button;
class Transform;
} // namespace engine

namespace Dev::Scripts::GamePlay {

/// The make-up panel: eyes and eye shadow are carried like clothes; blush is taken up with a brush dipped into its
/// pot, and blush and lips are dabbed onto the face while the worn picture fades in. Worn make-up is replaced,
/// never taken off by a press.
class MakeUpController : public ItemChosingController {
public:
    /// The blush brush, resting in its holder.
    engine::Ref<engine::Transform> chalkBrush;
    engine::Ref<engine::Button> preButton;
    engine::Ref<engine::Button> nextButton;

    void Init() override;
    void SelectItem(Item& item) override;
    void AfterEquipItem(EquipSlot& slot) override;
    void CheckUnchoose(const std::vector<engine::RaycastHit>& hits) override;
    void CheckEquipSlot() override {}
    void Pre();
    void Next();

    engine::Transform* BrushHolder() const { return chalkBrushParent.Get(); }
    engine::SpriteImage* BrushTip() const { return chalkBrushHead.Get(); }

private:
    engine::Routine TakeBlush(engine::Ref<Item> item);
    void ResetChalkBrush();
    /// The copy's second image, which carries the lip picture.
    engine::SpriteImage* LipImage() const;
    void SetHandAnchor(engine::Vector2 anchor);
    void SetCopySize(engine::Vector2 size);
    void Leave(bool forward);

    engine::Ref<engine::Transform> chalkBrushParent;
    engine::Ref<engine::SpriteImage> chalkBrushHead;
    engine::Tween shakeTween;
};

} // namespace Dev::Scripts::GamePlay
