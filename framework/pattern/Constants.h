/*
 * Holds compile-time constants only, with no state; the `{0}` in "Level{0}" is a placeholder that
 * stays literal until a formatting call fills it.
 */
#pragma once
#include <cstdint>

namespace Root::Scripts::Pattern {

/// Game-wide constants of the namespace's vocabulary.
class Constants {
public:
    static constexpr const char* Config = "config";
    static constexpr const char* LevelFormat = "Level{0}";
    static constexpr int32_t MaxTimeShowRating = 3;
    static constexpr int32_t ShowRatingInterval = 3;
    static constexpr int32_t HintShowInterval = 1;
    static constexpr int32_t SkipShowInterval = 3;
};

} // namespace Root::Scripts::Pattern
