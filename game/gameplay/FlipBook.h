#pragma once
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/SwipeDetector.h"

namespace engine {
class PageBook;
class PointerEventData;
class Transform;
} // namespace engine

namespace Dev::Scripts::GamePlay {

class ClothesChosingController;

/// Drives the catalogue's page-curl book from swipes: each swipe turns one page forward or back with a scripted
/// one-second drag of the corner, one turn at a time, never while an item is carried, wrapping at both ends.
class FlipBook : public engine::Behaviour {
public:
    engine::Ref<engine::PageBook> book;
    engine::Ref<ClothesChosingController> controller;
    engine::Ref<engine::Transform> leftCorner;
    engine::Ref<engine::Transform> rightCorner;

    bool IsPageFlipping() const { return isPageFlipping; }

    /// Drives `newBook` instead: shown, drawn behind its siblings, its own corner markers taken.
    void CreateBook(engine::PageBook& newBook);
    void OnPointDownX(const engine::PointerEventData& data);
    void OnDragX(const engine::PointerEventData& data);

    void OnEnable() override;

private:
    engine::Routine Turn(bool forward);

    bool isPageFlipping = false;
    Dev::Scripts::UI::SwipeDetector swipe;
};

} // namespace Dev::Scripts::GamePlay
