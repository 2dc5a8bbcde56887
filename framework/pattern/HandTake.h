/*
 * Numbers are explicit; a zero-initialised value is Right, not Null.
 */
#pragma once
#include <cstdint>

namespace Root::Scripts::Pattern {

enum class HandTake : int32_t { Right = 0, Left = 1, Up = 2, Down = 3, Null = 4 };

} // namespace Root::Scripts::Pattern
