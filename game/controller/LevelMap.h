#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "framework/core/BaseMono.h"

class LevelsData;

/// Root entity of a level object; its fields are authored and read by nothing.
class LevelMap : public Sorvane::Core::BaseMono {
public:
    engine::Ref<LevelsData> levelsData;
    std::string levelKey = "current_level";
};
