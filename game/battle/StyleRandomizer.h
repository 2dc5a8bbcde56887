#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class SpriteImage;
} // namespace engine

namespace Dev::Scripts::GamePlay::Battle {

/// The contest's style picker: shuffles two different styles into the left and right slots, then the player
/// taps one and the contest's dress-up opens on that style's book.
class StyleRandomizer : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> leftStyles;
    /// In the same style order as `leftStyles`; at least as many.
    std::vector<engine::Ref<engine::GameObject>> rightStyles;
    float randomDuration = 3;
    engine::Ref<engine::SpriteImage> pickStyle;
    engine::Ref<engine::SpriteImage> pickLeft;
    engine::Ref<engine::SpriteImage> pickRight;
    engine::Ref<engine::GameObject> currentLeftStyle;
    engine::Ref<engine::GameObject> currentRightStyle;
    bool isChoosing = false;
    int32_t leftIndex = -1;
    int32_t rightIndex = -1;
    int32_t chosenIndex = 0;

    /// Bound to the two style buttons.
    void ChooseStyle(bool isLeft);
    engine::Routine RandomizeStyles();

    void OnStart() override;

private:
    void PlayGame();
};

} // namespace Dev::Scripts::GamePlay::Battle
