#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/core/BaseMono.h"

class LevelsData;
class LevelMap;

/// Makes and replaces the level object under `parent`.
class LevelRoot : public Sorvane::Core::BaseMono {
public:
    engine::Ref<engine::Transform> parent;
    engine::Ref<LevelsData> levels;
    /// The level object made last.
    engine::Ref<LevelMap> curLevelPrefab;
    /// A load is under way.
    bool isLoadLevel = false;

    /// Removes every child of `parent`, then makes level `level` (counted from 1) under it and initialises
    /// it; a nested request during a load is ignored.
    void LoadLevel(int32_t level);
};
