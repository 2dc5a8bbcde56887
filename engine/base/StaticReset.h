#pragma once
#include <functional>

namespace engine {

/// Process-wide state of the game's own code (singleton instances, static flags, caches) registers a reset
/// here, so that a test can start from a clean process state.
namespace StaticReset {
/// Registers `reset`; call it from a static initialiser or on first use.
void Register(std::function<void()> reset);
/// Runs every registered reset.
void RunAll();
} // namespace StaticReset

} // namespace engine
