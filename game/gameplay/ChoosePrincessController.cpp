/*
 * Turns a ring of three cards by swipes and passes on the princess that is picked. Swipes come
 * from the polled input in OnUpdate or from the pointer handlers; both feed one detector, and a
 * recognised direction starts Turn, which changes the middle index and slides the cards. The hit
 * tests in OverMiddle follow that index, so holding and choosing apply to the card now in the
 * middle. A choice stores the index, starts the game and hides this object.
 */
#include "game/gameplay/ChoosePrincessController.h"

#include <array>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "framework/variables/IntegerVariable.h"
#include "game/gameplay/GameManager.h"
#include "game/ui/game_scene/Tutohand.h"
#include "services/analytics/FirebaseManager.h"

namespace Dev::Scripts::GamePlay {

void ChoosePrincessController::OnStart() {
    swipe.Arm();
    // Starting the clock three seconds in the past brings the first hint after about two seconds;
    // later hints come five seconds apart.
    preShowHand = static_cast<float>(engine::Time::GameTime()) - 3;
    uiCamera = GetComponentInChildren<engine::Camera>();
}

void ChoosePrincessController::OnUpdate() {
    const float now = static_cast<float>(engine::Time::GameTime());
    if (now - preShowHand >= 5) {
        tutohand->Show();
        preShowHand = now;
    }
    const engine::InputState& input = engine::Engine::Current().Input();
    if (input.PointerDown()) {
        swipe.Press(input.PointerPosition());
    }
    if (input.PointerHeld()) {
        SwipeTest(input.PointerPosition());
    }
}

void ChoosePrincessController::OnPointDownX(engine::Vector2 point) {
    swipe.Press(point);
}

void ChoosePrincessController::OnDragX(engine::Vector2 point) {
    SwipeTest(point);
}

void ChoosePrincessController::SwipeTest(engine::Vector2 point) {
    if (const auto direction = swipe.Drag(point); direction != Dev::Scripts::UI::SwipeDetector::None) {
        StartRoutine(Turn(direction == Dev::Scripts::UI::SwipeDetector::Right));
    }
}

// Unlike a swipe, this turn is refused while the middle card is held or the cards are sliding.
void ChoosePrincessController::RotateCharacters() {
    if (!isPaused && !isRotating) {
        StartRoutine(Turn(false));
    }
}

engine::Routine ChoosePrincessController::Turn(bool right) {
    std::array<engine::Vector3, 3> from;
    // Read all three places before any card moves, because each card's target is the place of
    // another.
    for (int i = 0; i < 3; ++i) {
        from[static_cast<size_t>(i)] = characters[static_cast<size_t>(i)]->GetTransform().Position();
    }
    isRotating = true;
    // Adding 2 modulo 3 steps back by one without going negative: from 0, a right turn gives 1 and
    // a left turn gives 2.
    middleIndex = right ? (middleIndex + 1) % 3 : (middleIndex + 2) % 3;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& card = *characters[static_cast<size_t>(i)];
        const bool middle = i == middleIndex;
        if (auto* canvas = card.GetComponent<engine::Canvas>()) {
            canvas->SetOverrideSorting(true);
            // The new middle card is raised above its neighbours at the start of the slide, not at
            // its end.
            canvas->SetSortingOrder(middle ? 3 : 2);
        }
        if (auto* frame = card.GetComponent<engine::SpriteImage>()) {
            frame->SetSprite(middle ? choosingSprite.Get() : notChoosingSprite.Get());
            frame->SetNativeSize();
        }
    }
    for (int i = 0; i < 3; ++i) {
        // The new middle card must land where the old one stood. From middle 0, a right turn makes
        // card 1 the middle and sends it to (1 + 2) % 3 = 0, the place of card 0.
        const int source = right ? (i + 2) % 3 : (i + 1) % 3;
        engine::Tweens::Move(characters[static_cast<size_t>(i)]->GetTransform(), from[static_cast<size_t>(source)],
                             duration)
            .SetEase(engine::Ease::OutQuad)
            .SetOwner(*this);
    }
    // The wait equals the tween length, so the flag drops as the slide ends.
    co_await engine::WaitSeconds(duration);
    isRotating = false;
}

bool ChoosePrincessController::OverMiddle(engine::Vector2 screen) const {
    // A card without a RectTransform counts as not hit.
    auto* rect = dynamic_cast<engine::RectTransform*>(&characters[static_cast<size_t>(middleIndex)]->GetTransform());
    return rect && engine::RectMath::RectangleContainsScreenPoint(*rect, screen, uiCamera.Get());
}

void ChoosePrincessController::OnPointerDownCheck(const engine::PointerEventData& data) {
    if (!isPaused && !isRotating && OverMiddle(data.Position())) {
        isPaused = true;
        engine::Log::Info("Holding middle character.");
    }
}

void ChoosePrincessController::OnPointerUpCheck(const engine::PointerEventData&) {
    if (isPaused) {
        isPaused = false;
        engine::Log::Info("Released character.");
    }
}

void ChoosePrincessController::ChooseCharacter(const engine::PointerEventData& data) {
    const bool over = OverMiddle(data.Position());
    engine::Log::Info(over ? "True" : "False");
    if (isRotating || !over) {
        return;
    }
    // Stored before PlayGame, which picks the body picture by the princess index.
    princessValue->SetValue(middleIndex);
    GameManager::Instance()->PlayGame();
    GetGameObject().SetActive(false);
    // The event counts from 1, so index 0 is logged as DollPick1.
    Dev::Scripts::AdsLib::FirebaseManager::FireBaseLogEvent("DollPick" + std::to_string(middleIndex + 1));
}

} // namespace Dev::Scripts::GamePlay
