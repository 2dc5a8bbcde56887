#pragma once
#include "engine/core/Ref.h"
#include "framework/core/BaseMono.h"
#include "framework/level_system/LevelData.h"

namespace Sorvane::LevelSystem {

/// A scene component that carries its level's data.
class Level : public Core::BaseMono {
public:
    LevelData* GetLevelData() const { return levelData_.Get(); }
    void SetLevelData(LevelData* levelData) { levelData_ = levelData; }

private:
    engine::Ref<LevelData> levelData_;
};

} // namespace Sorvane::LevelSystem
