#pragma once
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"

namespace content::kit {

/// The look of a pill button: its face rests on a darker lip and drops onto it while pressed; disabled, it
/// turns grey and takes no clicks. It sits beside the engine button that carries the clicks.
class PillButton : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    /// Pictures of one state: face, face while pressed, lip.
    struct Look {
        engine::Ref<engine::Sprite> face;
        engine::Ref<engine::Sprite> pressed;
        engine::Ref<engine::Sprite> lip;
        /// Outline of the caption, a darker tint of the face.
        engine::Color captionOutline;
    };

    engine::Ref<engine::Button> button;
    engine::Ref<engine::SpriteImage> lipImage;
    engine::Ref<engine::SpriteImage> faceImage;
    /// The caption, when the button has one (its outline follows the look).
    engine::Ref<engine::TextLabel> caption;
    /// The icon, when the button has one (greyed with the button).
    engine::Ref<engine::SpriteImage> icon;
    Look normal;
    Look disabled;
    /// How far the face stands above the lip, in canvas units.
    float lipHeight = 10;

    bool IsPressed() const { return pressed_; }
    bool IsDisabled() const { return disabled_; }
    /// Greys the button and stops its clicks, or gives both back.
    void SetDisabled(bool disabled);
    /// Shows the face resting on the lip or dropped onto it.
    void ShowPressed(bool pressed);

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnDisable() override { ShowPressed(false); }

private:
    void Apply();

    bool pressed_ = false;
    bool disabled_ = false;
};

} // namespace content::kit
