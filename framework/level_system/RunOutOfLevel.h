#pragma once
#include <cstdint>
#include <string>

namespace Sorvane::LevelSystem {

/// Which level comes next once every listed level has been completed.
enum class RunOutOfLevel : int32_t {
    PlayFromBeginning = 0,
    PlayLastLevel = 1,
    /// The next level in a loop of blocks of six; the last level of a block jumps to a random block.
    PlayRandomLevel = 2,
};

inline std::string ToString(RunOutOfLevel policy) {
    switch (policy) {
    case RunOutOfLevel::PlayFromBeginning:
        return "PlayFromBeginning";
    case RunOutOfLevel::PlayLastLevel:
        return "PlayLastLevel";
    case RunOutOfLevel::PlayRandomLevel:
        return "PlayRandomLevel";
    }
    return std::to_string(static_cast<int32_t>(policy));
}

} // namespace Sorvane::LevelSystem
