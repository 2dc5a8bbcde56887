#include "game/controller/LevelsData.h"

#include <string>

#include "engine/base/Exception.h"
#include "engine/base/Log.h"

const engine::Template* LevelsData::GetLevel(int32_t index) const {
    engine::Log::Info("Get Level: " + std::to_string(index));
    if (levels.empty()) {
        // A modulo by zero has no answer; an empty list loads nothing, as an empty slot does.
        return nullptr;
    }
    int32_t slot = index % LevelsCount();
    if (slot < 0) {
        // Outside the data model (a level below 1 is mapped before this); never index before the list.
        return nullptr;
    }
    return levels[static_cast<size_t>(slot)];
}

int32_t LevelsData::GetReward(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= rewards.size()) {
        throw engine::ArgumentOutOfRangeException("Index was out of range. Must be non-negative and less than the size "
                                                  "of the collection.");
    }
    return rewards[static_cast<size_t>(index)];
}
