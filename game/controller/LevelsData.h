#pragma once
#include <cstdint>
#include <vector>

#include "framework/core/BaseSO.h"

namespace engine {
class Template;
}

/// The story's level templates in play order (asset menu "Level/Levels Data"); each template's root
/// carries a LevelMap.
class LevelsData : public Sorvane::Core::BaseSO {
public:
    /// One per level; an empty slot (none) loads nothing.
    std::vector<const engine::Template*> levels;
    /// A reward per level; not used by the game.
    std::vector<int32_t> rewards;

    int32_t LevelsCount() const { return static_cast<int32_t>(levels.size()); }
    /// Logs "Get Level: <index>" and returns the template at index modulo the count (sign of the index);
    /// none for an empty slot or an empty list.
    const engine::Template* GetLevel(int32_t index) const;
    /// `rewards` at the index; throws when out of range.
    int32_t GetReward(int32_t index) const;
};
