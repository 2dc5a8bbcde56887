#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace content::kit {

/// An icon before a text, centred together in the row's rectangle. The text takes its preferred width
/// while that fits and the rest of the row when it does not (its auto-size then shrinks it), so the
/// pair stays centred in every language and after every change of the text.
class IconRow : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> icon;
    engine::Ref<engine::TextLabel> label;
    float spacing = 12;

    /// Places the icon and the text now.
    void Arrange();
    void OnLateUpdate() override { Arrange(); }
};

} // namespace content::kit
