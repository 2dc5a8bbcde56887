#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "framework/core/BaseMono.h"

namespace engine {
class Animator;
class Canvas;
class GraphicRaycaster;
class ParticleSystem;
class RaycastHit;
class SpriteImage;
} // namespace engine

namespace Dev::Scripts::GamePlay {

class EquipSlot;
class Item;

/// The shared engine of the two dress-up panels: pick an unlocked item, carry a floating copy of it with the
/// pointer, drop it on the figure to wear it or on its own entry to put it back, press a worn garment to take it
/// off. The same panels serve the story and the contest scene; `isStory` tells their buttons which flow to call.
class ItemChosingController : public Sorvane::Core::BaseMono {
public:
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::GraphicRaycaster> raycaster;
    /// The floating copy of the carried item.
    engine::Ref<engine::SpriteImage> itemSelected;
    float speed = 10;

    /// True in the story scene, false in the battle scene.
    inline static bool isStory = false;
    static bool IsStory() { return isStory; }
    static void SetIsStory(bool value) { isStory = value; }

    bool HaveItem() const { return haveItem; }
    bool CanCheck() const { return canCheck; }
    Item* CurrentItem() const { return currentItem.Get(); }
    engine::Animator* Hand() const { return hand.Get(); }
    engine::ParticleSystem* HandParticle() const { return handParticle.Get(); }

    virtual void Init();
    virtual void SelectItem(Item& item);
    virtual void EquipItem();
    virtual void AfterEquipItem(EquipSlot& slot);
    virtual void CheckUnchoose(const std::vector<engine::RaycastHit>& hits);
    virtual void CheckEquipSlot();
    virtual void EmptyEquipSlot(EquipSlot& slot);

    void OnStart() override;
    void OnUpdate() override;

protected:
    ItemChosingController();
    /// The world point where the copy lands so that the worn picture appears in place on `slot`.
    engine::Vector3 LandingPoint(const EquipSlot& slot, const Item& item) const;
    /// A screen point as a local point of the panel's canvas rectangle.
    engine::Vector2 ScreenToCanvas(engine::Vector2 screen) const;
    void ShowCopy(bool shown);

    engine::Ref<engine::Animator> hand;
    engine::Ref<engine::ParticleSystem> handParticle;
    bool haveItem = false;
    bool canCheck = false;
    engine::Ref<Item> currentItem;
    float timeChoose = 0;

private:
    void ReleaseTest();
    void FollowPointer();
};

} // namespace Dev::Scripts::GamePlay
