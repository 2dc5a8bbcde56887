#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace Dev::Scripts::UI::GameScene {

/// A swipe hint: a hand sliding from right to left across its canvas.
class Tutohand : public engine::Behaviour {
public:
    /// Hides the hint's own object after a sweep.
    bool hideOnDone = false;
    engine::Ref<engine::RectTransform> hand;

    void Show();
    void OnEnable() override;
};

} // namespace Dev::Scripts::UI::GameScene
