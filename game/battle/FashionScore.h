#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextLabel;
} // namespace engine

namespace Dev::Scripts::GamePlay::Battle {

/// The contest's score screen: finds an opponent, lets both speak, reveals both outfits' items and scores three
/// rounds. A complete outfit (hair, shoes and a dress or a skirt with a top) wins; any other loses.
class FashionScore : public engine::Behaviour {
public:
    float randomDuration = 4;
    engine::Ref<engine::GameObject> Finding;
    std::vector<std::string> names;
    std::vector<engine::Ref<engine::GameObject>> characters;
    /// Each holds the opponent's CompetitorBubble objects.
    std::vector<engine::Ref<engine::GameObject>> outfits;
    engine::Ref<engine::SpriteRenderer> doll;
    engine::Ref<engine::TextLabel> opponentName;
    engine::Ref<engine::GameObject> VS;
    float typingSpeed = 0.1f;
    std::vector<std::string> botDialogue;
    engine::Ref<engine::GameObject> botDialogueTMP;
    std::vector<std::string> playerDialogue;
    engine::Ref<engine::GameObject> playerDialogueTMP;
    engine::Ref<engine::TextLabel> playerTotalScoreTMP;
    engine::Ref<engine::TextLabel> botTotalScoreTMP;
    std::vector<engine::Ref<engine::GameObject>> playerScoreTMPs;
    std::vector<engine::Ref<engine::GameObject>> botScoreTMPs;
    int32_t playerTotalScore = 0;
    int32_t botTotalScore = 0;
    std::array<int32_t, 3> playerScores{};
    std::array<int32_t, 3> botScores{};
    engine::Ref<engine::GameObject> currentCharacter;
    engine::Ref<engine::GameObject> currentOutfit;
    std::string currentName;
    bool hasName = false;
    engine::Ref<engine::GameObject> skipBtn;
    bool isSkip = false;

    /// Moves the princess aside and starts the opponent search.
    void StartScore();
    /// The skip button: a rewarded ad jumps to the final scores.
    void Skip();
    void StartScoring();
    void GenerateScores();

    engine::Routine FindingOpponent();
    engine::Routine ShowDialogue(engine::GameObject& bubble, std::string conversation, bool disableWhenDone);
    engine::Routine ShowScores();
    engine::Routine ShowScoresForSkip();

    void OnStart() override;

private:
    engine::Routine FinishWith(float cardTurn);
};

} // namespace Dev::Scripts::GamePlay::Battle
