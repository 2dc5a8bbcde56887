#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace content::battle {

/// Interface-table keys of the contest's texts, in list order.
const std::vector<std::string>& RivalNameKeys();
const std::vector<std::string>& RivalLineKeys();
const std::vector<std::string>& PlayerLineKeys();

/// Adds the contest (style picker, the dress-up on the style's book, the score screen) to "BattleScene".
void RegisterContest(engine::Engine& engine);

} // namespace content::battle
