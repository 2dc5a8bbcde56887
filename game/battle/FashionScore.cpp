/*
 * Runs the contest as a chain of timed routines. StartScore begins FindingOpponent, which shuffles
 * opponents, plays the dialogue, reveals the items and ends in StartScoring. That fills the score
 * arrays and starts ShowScores, which turns the cards over round by round. Skip takes a shorter
 * path through ShowScoresForSkip once its reward is granted. Both paths meet in FinishWith, which
 * reports the winner to BattleModeController and hides this object. The score arrays, the totals
 * and isSkip are shared by both paths, so GenerateScores has to run before either reveal.
 */
#include "game/battle/FashionScore.h"

#include <algorithm>
#include <string>

#include "engine/base/Format.h"
#include "engine/base/Math.h"
#include "engine/base/Parse.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TextLabel.h"
#include "game/battle/BattleModeController.h"
#include "game/battle/CompetitorBubble.h"
#include "game/gameplay/EquipSlot.h"
#include "game/gameplay/PrincessController.h"
#include "game/sound/SFXController.h"
#include "game/sound/SoundManager.h"
#include "game/ui/SceneRequests.h"

namespace Dev::Scripts::GamePlay::Battle {

namespace {

using Dev::Scripts::Controller::SoundManager;

// Stays silent when there is no sound table, as in a scene loaded on its own.
void PlaySpin() {
    if (SoundManager* table = SoundManager::Instance()) {
        Controller::SFXController::Instance()->PlayAudioOneShot(table->Spin);
    }
}

void PlayScore() {
    if (SoundManager* table = SoundManager::Instance()) {
        Controller::SFXController::Instance()->PlayAudioOneShot(table->Score);
    }
}

engine::Random& Rng() {
    return engine::Engine::Current().GetRandom();
}

// The result is used directly as a list index, so the upper bound counts as excluded: a count of 5
// gives 0 to 4.
int32_t Draw(size_t count) {
    return Rng().Range(0, static_cast<int32_t>(count));
}

/// The card's local rotation with its x angle replaced; the y angle is kept.
engine::Vector3 CardAngles(const engine::GameObject& card, float x) {
    return {x, card.GetTransform().LocalEulerAngles().y, 0};
}

engine::TextLabel* TextOf(const engine::GameObject& card) {
    return card.GetComponentInChildren<engine::TextLabel>(true);
}

/// Draws an index whose entry differs from `current` (lists of one entry keep it).
template <class List, class Same> size_t DrawOther(const List& list, Same same) {
    // The list must not be empty, because callers index it with the result. The guard ends the
    // loop after 1000 redraws when every entry equals the current one, for example a list that
    // repeats a single name; the repeat is then accepted.
    size_t index = static_cast<size_t>(Draw(list.size()));
    for (int guard = 0; list.size() > 1 && same(list[index]) && guard < 1000; ++guard) {
        index = static_cast<size_t>(Draw(list.size()));
    }
    return index;
}

// The slot is fetched only after HasEquipSlot confirms it, so a princess without that slot type
// counts as not wearing it.
bool Worn(const PrincessController& princess, EquipType type) {
    return princess.HasEquipSlot(type) && princess.GetEquipSlotByType(type).HaveItem();
}

} // namespace

void FashionScore::OnStart() {
    for (const auto& go : characters) {
        go->SetActive(false);
    }
    for (const auto& go : outfits) {
        go->SetActive(false);
    }
    for (const auto* cards : {&playerScoreTMPs, &botScoreTMPs}) {
        for (const auto& card : *cards) {
            // At -90 degrees a card stands edge-on; ShowScores turns it to 0 to open it, and
            // FinishWith turns it back.
            card->GetTransform().SetLocalEulerAngles(CardAngles(*card, -90));
            card->SetActive(false);
        }
    }
    for (const auto* go : {&VS, &skipBtn, &botDialogueTMP, &playerDialogueTMP}) {
        if (*go) {
            (*go)->SetActive(false);
        }
    }
}

void FashionScore::StartScore() {
    if (PrincessController* princess = PrincessController::Instance()) {
        engine::Tweens::Move(princess->GetTransform(), {-2.6f, 0, 0}, 1);
        engine::Tweens::Scale(princess->GetTransform(), 0.5f, 1);
    }
    StartRoutine(FindingOpponent());
}

engine::Routine FashionScore::FindingOpponent() {
    co_await engine::WaitSeconds{2};
    if (doll) {
        doll->SetEnabled(false);
    }
    float elapsed = 0;
    float step = 0.1f;
    // Each pass swaps the character, outfit and name, then waits. Time is counted by adding up the
    // waits, so the last pass may run slightly past randomDuration.
    while (elapsed < randomDuration) {
        if (currentCharacter) {
            currentCharacter->SetActive(false);
        }
        if (currentOutfit) {
            currentOutfit->SetActive(false);
        }
        PlaySpin();
        currentCharacter =
            characters[DrawOther(characters, [&](const auto& c) { return c.Get() == currentCharacter.Get(); })];
        currentCharacter->SetActive(true);
        currentOutfit = outfits[DrawOther(outfits, [&](const auto& o) { return o.Get() == currentOutfit.Get(); })];
        currentOutfit->SetActive(true);
        // hasName keeps the first draw from being compared with currentName before a name has been
        // drawn.
        currentName = names[DrawOther(names, [&](const std::string& n) { return hasName && n == currentName; })];
        hasName = true;
        if (opponentName) {
            opponentName->SetText(currentName);
        }
        co_await engine::WaitSeconds{step};
        elapsed += step;
        // The shuffle slows down as it goes: with a duration of 4, the wait is 0.1 s at the start,
        // 0.3 s at 2 s elapsed and close to 0.5 s at the end.
        step = engine::Mathf::Lerp(0.1f, 0.5f, elapsed / randomDuration);
    }
    if (Finding) {
        Finding->SetActive(false);
    }
    VS->SetActive(true);
    skipBtn->SetActive(true);
    co_await ShowDialogue(*botDialogueTMP, botDialogue[static_cast<size_t>(Draw(botDialogue.size()))], true);
    co_await engine::WaitSeconds{0.5f};
    co_await ShowDialogue(*playerDialogueTMP, playerDialogue[static_cast<size_t>(Draw(playerDialogue.size()))], true);

    std::vector<EquipSlot*> slots;
    if (PrincessController* princess = PrincessController::Instance()) {
        for (EquipSlot* slot : princess->GetGameObject().GetComponentsInChildren<EquipSlot>(true)) {
            if (slot->HaveItem() && slot->CanShowBubble()) {
                slots.push_back(slot);
            }
        }
    }
    std::vector<CompetitorBubble*> bubbles;
    // Stays unset if randomDuration is zero or less, as the shuffle then never picks an outfit.
    if (currentOutfit) {
        bubbles = currentOutfit->GetComponentsInChildren<CompetitorBubble>(true);
    }
    // Both sides reveal one item per second side by side, and the longer list sets the length: 5
    // worn items against 3 bubbles take 5 seconds.
    for (size_t i = 0; i < std::max(slots.size(), bubbles.size()); ++i) {
        if (i < slots.size()) {
            slots[i]->ShowBubble();
        }
        if (i < bubbles.size()) {
            bubbles[i]->GetGameObject().SetActive(true);
        }
        co_await engine::WaitSeconds{1};
    }
    co_await engine::WaitSeconds{0.5f};
    StartScoring();
}

// The conversation is taken by value so that the routine owns its text while suspended; the
// caller's string need not outlive the wait.
engine::Routine FashionScore::ShowDialogue(engine::GameObject& bubble, std::string conversation, bool disableWhenDone) {
    bubble.SetActive(true);
    // Length is counted in UTF-16 units and not bytes, so an accented letter does not add typing
    // time for its extra UTF-8 byte. Twenty characters at 0.1 s type for 2 s, and the bubble stays
    // for 2.5 s.
    const float typing = typingSpeed * static_cast<float>(engine::Utf16Length(conversation));
    if (engine::TextLabel* text = bubble.GetComponentInChildren<engine::TextLabel>(true)) {
        text->SetText("");
        engine::Tweens::Typewriter(*text, conversation, typing, true);
    }
    // The bubble may be destroyed during the wait, so it is reached afterwards through a reference
    // that can be tested, not through the parameter.
    engine::Ref<engine::GameObject> held(&bubble);
    co_await engine::WaitSeconds{0.5f + typing};
    if (disableWhenDone && held) {
        held->SetActive(false);
    }
}

void FashionScore::StartScoring() {
    // FindingOpponent may still be running after a skip and ends by calling this; the flag stops
    // it from drawing new scores and starting a second reveal.
    if (isSkip) {
        return;
    }
    GenerateScores();
    StartRoutine(ShowScores());
}

void FashionScore::GenerateScores() {
    bool complete = false;
    if (PrincessController* princess = PrincessController::Instance()) {
        // Hair and shoes are always required; the body is covered either by a dress or by a skirt
        // together with a top.
        complete = Worn(*princess, EquipType::Hair) && Worn(*princess, EquipType::Shoes) &&
                   (Worn(*princess, EquipType::Dress) ||
                    (Worn(*princess, EquipType::Skirt) && Worn(*princess, EquipType::Body)));
    }
    for (size_t i = 0; i < 3; ++i) {
        playerScores[i] = complete ? Rng().Range(9, 10) : Rng().Range(7, 8);
        if (engine::TextLabel* text = TextOf(*playerScoreTMPs[i])) {
            text->SetText(std::to_string(playerScores[i]));
        }
    }
    const int32_t target = Rng().Range(25, 26);
    botScores[0] = Rng().Range(8, 9);
    botScores[1] = Rng().Range(8, 9);
    // The third score makes up what is missing from the target, kept within 8 to 10. With upper
    // bounds excluded, as in the index draws, the bot gets 8 + 8 + (25 - 16) = 25, which lies
    // between the player's 27 for a complete outfit and 21 for an incomplete one.
    botScores[2] = std::clamp(target - botScores[0] - botScores[1], 8, 10);
    for (size_t i = 0; i < 3; ++i) {
        if (engine::TextLabel* text = TextOf(*botScoreTMPs[i])) {
            text->SetText(std::to_string(botScores[i]));
        }
    }
}

engine::Routine FashionScore::ShowScores() {
    // From here the scores are being revealed, so skipping is no longer offered.
    skipBtn->SetActive(false);
    playerTotalScore = 0;
    botTotalScore = 0;
    playerTotalScoreTMP->SetText("0");
    botTotalScoreTMP->SetText("0");
    for (size_t i = 0; i < 3; ++i) {
        for (const auto* cards : {&playerScoreTMPs, &botScoreTMPs}) {
            engine::GameObject& card = *(*cards)[i];
            card.SetActive(true);
            engine::Tweens::LocalRotate(card.GetTransform(), CardAngles(card, 0), 0.5f);
        }
        PlayScore();
        co_await engine::WaitSeconds{0.5f};
        playerTotalScore += playerScores[i];
        botTotalScore += botScores[i];
        for (auto [label, total] :
             {std::pair{playerTotalScoreTMP, playerTotalScore}, std::pair{botTotalScoreTMP, botTotalScore}}) {
            int32_t shown = 0;
            // The count starts from the number on the label, so each round continues the last one:
            // 0 to 9, 9 to 18, 18 to 27. The 1 s wait below outlasts the 0.5 s count, so the label
            // has settled before it is read again.
            engine::TryParseInt32(label->GetText(), shown);
            engine::Tweens::Count(shown, total, 0.5f, [label](int32_t value) {
                // The label may be gone while the count is still running.
                if (label) {
                    label->SetText(std::to_string(value));
                }
            });
        }
        co_await engine::WaitSeconds{1};
    }
    co_await FinishWith(0.5f);
}

engine::Routine FashionScore::ShowScoresForSkip() {
    playerTotalScore = 0;
    botTotalScore = 0;
    for (size_t i = 0; i < 3; ++i) {
        for (const auto* cards : {&playerScoreTMPs, &botScoreTMPs}) {
            engine::GameObject& card = *(*cards)[i];
            card.SetActive(true);
            // Sets the open angle at once, where ShowScores turns the card over half a second.
            card.GetTransform().SetLocalEulerAngles(CardAngles(card, 0));
        }
        playerTotalScore += playerScores[i];
        botTotalScore += botScores[i];
    }
    playerTotalScoreTMP->SetText(std::to_string(playerTotalScore));
    botTotalScoreTMP->SetText(std::to_string(botTotalScore));
    co_await engine::WaitSeconds{1};
    co_await FinishWith(0.5f);
}

engine::Routine FashionScore::FinishWith(float cardTurn) {
    for (const auto* cards : {&playerScoreTMPs, &botScoreTMPs}) {
        for (const auto& card : *cards) {
            engine::Tweens::LocalRotate(card->GetTransform(), CardAngles(*card, -90), cardTurn);
        }
    }
    co_await engine::WaitSeconds{1};
    // The comparison is strict, so a tie counts as a loss. The end sequence runs as a routine of
    // BattleModeController, not of this object, which is hidden right after.
    BattleModeController::Instance()->EndGame(playerTotalScore > botTotalScore);
    GetGameObject().SetActive(false);
}

void FashionScore::Skip() {
    skipBtn->SetActive(false);
    engine::Ref<FashionScore> self(this);
    // The scores jump ahead only in the first callback; the other one does nothing, so the contest
    // carries on at its own pace.
    UI::RequestReward(
        [self] {
            // The screen may have been destroyed between the request and the reward.
            if (!self) {
                return;
            }
            // Set before the new routine starts, so that a FindingOpponent still in progress
            // cannot start the normal scoring as well.
            self->isSkip = true;
            // Stops running tweens, such as a bubble's typewriter, before the bubbles are hidden
            // and the final cards are set.
            engine::Tweens::KillAll(false);
            self->botDialogueTMP->SetActive(false);
            self->playerDialogueTMP->SetActive(false);
            self->GenerateScores();
            self->StartRoutine(self->ShowScoresForSkip());
        },
        [] {});
}

} // namespace Dev::Scripts::GamePlay::Battle
