#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/SwipeDetector.h"

namespace engine {
class Camera;
class GameObject;
class PointerEventData;
class Sprite;
} // namespace engine
namespace Sorvane::Variables {
class IntegerVariable;
}
namespace Dev::Scripts::UI::GameScene {
class Tutohand;
}

namespace Dev::Scripts::GamePlay {

/// The first play's princess picker: a carousel of three cards turned by swipes; a tap on the middle card chooses
/// that princess and starts the dress-up.
class ChoosePrincessController : public engine::Behaviour {
public:
    /// The three cards; a card's index is its princess number.
    std::vector<engine::Ref<engine::GameObject>> characters;
    engine::Ref<engine::Sprite> choosingSprite;
    engine::Ref<engine::Sprite> notChoosingSprite;
    engine::Ref<Sorvane::Variables::IntegerVariable> princessValue;
    float rotationDelay = 2.5f;
    float duration = 0.5f;
    engine::Ref<Dev::Scripts::UI::GameScene::Tutohand> tutohand;

    int MiddleIndex() const { return middleIndex; }
    bool IsRotating() const { return isRotating; }
    bool IsPaused() const { return isPaused; }

    void OnPointDownX(engine::Vector2 point);
    void OnDragX(engine::Vector2 point);
    void OnPointerDownCheck(const engine::PointerEventData& data);
    void OnPointerUpCheck(const engine::PointerEventData& data);
    void ChooseCharacter(const engine::PointerEventData& data);
    void RotateCharacters();

    void OnStart() override;
    void OnUpdate() override;

private:
    void SwipeTest(engine::Vector2 point);
    engine::Routine Turn(bool right);
    bool OverMiddle(engine::Vector2 screen) const;

    float preShowHand = 0;
    int middleIndex = 0;
    bool isPaused = false;
    bool isRotating = false;
    float elapsedTime = 0;
    Dev::Scripts::UI::SwipeDetector swipe;
    engine::Ref<engine::Camera> uiCamera;
};

} // namespace Dev::Scripts::GamePlay
