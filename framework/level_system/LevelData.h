#pragma once
#include <cstdint>

#include "framework/core/BaseSO.h"

namespace engine {
class Template;
}

namespace Sorvane::LevelSystem {

/// One level of the list (asset menu "LevelSystem/LevelData"); the inherited `id` identifies it.
class LevelData : public Core::BaseSO {
public:
    /// Authored: the level's object template.
    const engine::Template* levelPrefab = nullptr;

    const engine::Template* LevelPrefab() const { return levelPrefab; }
    /// Position in the manager's list.
    int32_t Index() const { return index_; }
    /// The level's number as shown to the player, zero-based.
    int32_t DisplayIndex() const { return displayIndex_; }
    void SetDisplayIndex(int32_t displayIndex) { displayIndex_ = displayIndex; }

    using Core::BaseSO::Initialize;
    /// Numbers the level: both indexes become `index`.
    void Initialize(int32_t index) {
        index_ = index;
        displayIndex_ = index;
    }

private:
    int32_t index_ = 0;
    int32_t displayIndex_ = 0;
};

} // namespace Sorvane::LevelSystem
