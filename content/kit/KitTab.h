#pragma once
#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/tabs/BaseTabButton.h"

namespace content::kit {

/// A tab of a tab bar: cream and raised while selected, lilac otherwise.
class KitTab : public Sorvane::UI::Tabs::BaseTabButton {
public:
    engine::Ref<engine::SpriteImage> image;
    engine::Ref<engine::TextLabel> label;
    engine::Ref<engine::Sprite> selectedSprite;
    engine::Ref<engine::Sprite> idleSprite;

    bool IsSelected() const { return selected_; }
    void SetSelected(bool selected);
    void OnSelected() override { SetSelected(true); }
    void OnDeselected() override { SetSelected(false); }

private:
    bool selected_ = false;
};

} // namespace content::kit
