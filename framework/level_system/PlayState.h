#pragma once
#include <cstdint>
#include <string>

namespace Sorvane::LevelSystem {

/// Where the player stands with the current level; persisted under "PLAY_STATE".
enum class PlayState : int32_t {
    FirstTimePlay = 0,
    Playing = 1,
    Completed = 2,
    Failed = 3,
};

inline std::string ToString(PlayState state) {
    switch (state) {
    case PlayState::FirstTimePlay:
        return "FirstTimePlay";
    case PlayState::Playing:
        return "Playing";
    case PlayState::Completed:
        return "Completed";
    case PlayState::Failed:
        return "Failed";
    }
    return std::to_string(static_cast<int32_t>(state));
}

} // namespace Sorvane::LevelSystem
