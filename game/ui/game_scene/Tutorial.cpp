/*
 * Runs the hints as a small state machine on process: 0 repeats the drag hint, 1 and 2 wait for
 * the next swipe hint, and 3 has no hints left. A press inside the book leaves stage 0, and from
 * then on a page flip deactivates the object. preShow is the time the waits are measured from.
 */
#include "game/ui/game_scene/Tutorial.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/FlipBook.h"
#include "game/ui/game_scene/Tutohand.h"

namespace Dev::Scripts::UI::GameScene {

namespace {
float Now() {
    return static_cast<float>(engine::Time::GameTime());
}
} // namespace

void Tutorial::OnStart() {
    hand1->GetGameObject().SetActive(false);
    tutohand->GetGameObject().SetActive(false);
    // Backdated by one second, so the first drag hint comes after one second instead of the usual
    // two.
    preShow = Now() - 1;
    // The canvas search starts at the parent. With no parent or canvas the camera is null, and the
    // hit test below receives that null.
    engine::GameObject* parent = GetGameObject().Parent();
    engine::Canvas* canvas = parent ? engine::Canvas::NearestCanvas(*parent) : nullptr;
    cameraUI = canvas ? canvas->WorldCamera() : nullptr;
    process = 0;
}

void Tutorial::OnUpdate() {
    if (process == 0) {
        if (Now() - preShow >= 2) {
            preShow = Now();
            hand1->SetPosition(item->Position());
            hand1->GetGameObject().SetActive(true);
            // The callback holds only the hand, which is all it needs to hide it. The 1.5 second
            // move ends half a second before the next hint is due.
            engine::Ref<engine::Transform> moved = hand1;
            engine::Tweens::Move(*hand1, princess->Position(), 1.5f).SetOwner(*this).OnComplete([moved] {
                if (moved) {
                    moved->GetGameObject().SetActive(false);
                }
            });
        }
        const engine::InputState& input = engine::Engine::Current().Input();
        // The cast gives null when the book has no RectTransform; the press test is then skipped
        // and stage 0 goes on.
        auto* bookRect = dynamic_cast<engine::RectTransform*>(&book->GetTransform());
        if (input.PointerDown() && bookRect &&
            engine::RectMath::RectangleContainsScreenPoint(*bookRect, input.PointerPosition(), cameraUI.Get())) {
            hand1->GetGameObject().SetActive(false);
            process = 1;
            // Set one second ahead, so the first swipe hint comes three seconds after the press
            // and the second one two seconds later.
            preShow = Now() + 1;
        }
    } else if (process < 3 && Now() - preShow >= 2) {
        ++process;
        tutohand->GetGameObject().SetActive(true);
        preShow = Now();
        tutohand->Show();
    }
    // Flips during stage 0 are ignored, so the tutorial cannot end before the player has pressed
    // in the book.
    if (process != 0 && book->IsPageFlipping()) {
        GetGameObject().SetActive(false);
    }
}

} // namespace Dev::Scripts::UI::GameScene
