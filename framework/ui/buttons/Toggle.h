#pragma once
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"

namespace Sorvane::UI::Buttons {

/// A switch with a sliding thumb, an on/off background and on/off captions.
class Toggle : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteImage> background;
    engine::Ref<engine::RectTransform> thumb;
    engine::Ref<engine::Sprite> onSprite;
    engine::Ref<engine::Sprite> offSprite;
    engine::Ref<engine::TextLabel> onText;
    engine::Ref<engine::TextLabel> offText;
    engine::Vector2 offThumbPos;
    engine::Vector2 onThumbPos;

    static constexpr float kThumbDuration = 0.15f;

    /// Shows the state; with `animate` the thumb slides there on scaled time, else it jumps.
    void SetState(bool isOn, bool animate);
};

} // namespace Sorvane::UI::Buttons
