#pragma once
#include "engine/core/CallbackList.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

/// A control that runs its click list when pressed and released over it while it is interactable (a
/// non-interactable button still takes the events, so they do not reach the objects behind it).
class Button : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    CallbackList<>& OnClick() { return onClick_; }
    /// Whether a press that began on it is still held.
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnDisable() override { pressed_ = false; }

private:
    CallbackList<> onClick_;
    bool pressed_ = false;
};

} // namespace engine
