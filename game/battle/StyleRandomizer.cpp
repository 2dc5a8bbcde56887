/*
 * Shuffles style pictures on two sides, slowing down until randomDuration is used up, then lets
 * the player pick one. OnStart hides everything and starts the shuffle, and ChooseStyle records
 * the index and calls PlayGame a second later. isChoosing blocks taps both during the shuffle and
 * after a pick. The chosen index goes to BattleModeController as the style number, so the style
 * lists must keep the order of its books.
 */
#include "game/battle/StyleRandomizer.h"

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SpriteImage.h"
#include "game/battle/BattleModeController.h"

namespace Dev::Scripts::GamePlay::Battle {

void StyleRandomizer::OnStart() {
    // Fully transparent until the shuffle ends, when RandomizeStyles fades it in.
    pickStyle->SetColor({0, 0, 0, 0});
    for (size_t i = 0; i < leftStyles.size(); ++i) {
        leftStyles[i]->SetActive(false);
        rightStyles[i]->SetActive(false);
    }
    pickLeft->SetEnabled(false);
    pickRight->SetEnabled(false);
    StartRoutine(RandomizeStyles());
}

engine::Routine StyleRandomizer::RandomizeStyles() {
    engine::Random& random = engine::Engine::Current().GetRandom();
    float step = 0.1f;
    float elapsed = 0;
    isChoosing = true;
    while (elapsed < randomDuration) {
        if (currentLeftStyle) {
            currentLeftStyle->SetActive(false);
        }
        if (currentRightStyle) {
            currentRightStyle->SetActive(false);
        }
        const auto leftCount = static_cast<int32_t>(leftStyles.size());
        const auto rightCount = static_cast<int32_t>(rightStyles.size());
        int32_t left = random.Range(0, leftCount);
        // Redraws until the left side changes, which takes at least two left styles to end.
        while (left == leftIndex) {
            left = random.Range(0, leftCount);
        }
        int32_t right = random.Range(0, rightCount);
        // The right side must differ from the new left one and from its own previous one. After
        // left 2 and right 0, a new left of 1 rules out both 1 and 0, so at least three right
        // styles are needed for a draw to remain.
        while (right == left || right == rightIndex) {
            right = random.Range(0, rightCount);
        }
        leftIndex = left;
        rightIndex = right;
        currentLeftStyle = leftStyles[static_cast<size_t>(left)];
        currentRightStyle = rightStyles[static_cast<size_t>(right)];
        currentLeftStyle->SetActive(true);
        currentRightStyle->SetActive(true);
        co_await engine::WaitSeconds{step};
        elapsed += step;
        // The wait grows with elapsed time: at the default 3 s it is 0.1 s at first and 0.3 s
        // halfway.
        step = engine::Mathf::Lerp(0.1f, 0.5f, elapsed / randomDuration);
    }
    isChoosing = false;
    engine::Tweens::Tint(*pickStyle, {1, 1, 1, 1}, 1);
}

void StyleRandomizer::ChooseStyle(bool isLeft) {
    // Nothing is shown before the first shuffle step, so there is nothing to choose yet.
    if (isChoosing || !(isLeft ? currentLeftStyle : currentRightStyle)) {
        return;
    }
    engine::GameObject& chosen = isLeft ? *currentLeftStyle : *currentRightStyle;
    chosenIndex = isLeft ? leftIndex : rightIndex;
    // Reuses the shuffle's flag to ignore further taps during the second before PlayGame runs.
    isChoosing = true;
    engine::Log::Info("Chose Style: " + chosen.Name());
    pickLeft->SetEnabled(isLeft);
    pickRight->SetEnabled(!isLeft);
    // Two yoyo loops of 0.2 s scale the picture to 0.6 and back, so it is done well before
    // PlayGame.
    engine::Tweens::Scale(chosen.GetTransform(), 0.6f, 0.2f).SetLoops(2, engine::LoopType::Yoyo);
    Invoke(&StyleRandomizer::PlayGame, 1, "PlayGame");
}

void StyleRandomizer::PlayGame() {
    BattleModeController::Instance()->PlayGame(chosenIndex);
    engine::Ref<engine::GameObject> self(&GetGameObject());
    if (auto* group = GetGameObject().GetComponent<engine::CanvasGroup>()) {
        // The dress-up panel is already open behind the fade; the object is switched off only when
        // the fade ends, if it still exists.
        engine::Tweens::Fade(*group, 0, 1).OnComplete([self] {
            if (self) {
                self->SetActive(false);
            }
        });
    } else {
        GetGameObject().SetActive(false);
    }
}

} // namespace Dev::Scripts::GamePlay::Battle
