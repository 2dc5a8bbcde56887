/*
 * Numbers are explicit, so a zero-initialised value reads as Lock.
 */
#pragma once
#include <cstdint>

namespace Root::Scripts::Pattern {

enum class OutfitState : int32_t { Lock = 0, Unlock = 1, Own = 2 };

} // namespace Root::Scripts::Pattern
