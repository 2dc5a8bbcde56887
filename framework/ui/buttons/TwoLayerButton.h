#pragma once
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"

namespace Sorvane::UI::Buttons {

/// A button whose front layer sinks onto its back layer while pressed; callbacks run at the release, or every
/// frame while held when `hold` is set. It raises no click event.
class TwoLayerButton : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    /// Which axis the front layer travels along while pressed.
    enum class Type : int32_t { Vertical = 0, Horizontal = 1 };

    engine::Ease ease = engine::Ease::OutQuint;
    engine::Ref<engine::SpriteImage> front;
    /// The front layer's resting anchored position.
    engine::Vector2 offset;
    Type type = Type::Vertical;
    bool hold = false;
    bool isInteractable = true;
    engine::CallbackList<> m_OnClick;
    bool clicking = false;

    static constexpr float kPressDuration = 0.15f;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    void OnEnable() override;
    void OnUpdate() override;

private:
    /// The rectangle of `front`, or none when `front` is not set.
    engine::RectTransform* FrontRect() const;
    void DoOffset();
    void ResetOffset();
};

} // namespace Sorvane::UI::Buttons
