/*
 * Plays one sweep of the hand each time it is enabled or Show is called, then hides the hand and,
 * if asked, the whole object.
 */
#include "game/ui/game_scene/Tutohand.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Dev::Scripts::UI::GameScene {

void Tutohand::OnEnable() {
    Show();
}

void Tutohand::Show() {
    // Tutorial activates this object and then calls Show, so two calls can follow each other
    // closely. Ending the earlier sweep keeps two tweens from moving the hand at once.
    engine::Tweens::Kill(*this);
    hand->GetGameObject().SetActive(true);
    // Each sweep restarts at x 400 and reaches -470 in two seconds.
    hand->SetAnchoredPosition({400, 0});
    engine::Ref<Tutohand> self(this);
    engine::Tweens::AnchorPosX(*hand, -470.0f, 2.0f).SetOwner(*this).OnComplete([self] {
        if (!self) {
            return;
        }
        if (self->hand) {
            self->hand->GetGameObject().SetActive(false);
        }
        if (self->hideOnDone) {
            self->GetGameObject().SetActive(false);
        }
    });
}

} // namespace Dev::Scripts::UI::GameScene
