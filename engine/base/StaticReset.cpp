/*
 * Keeps process-wide callbacks and runs them in registration order.
 */
#include "engine/base/StaticReset.h"

#include <vector>

namespace engine::StaticReset {

namespace {
// Built on first call, so static initialisers can register in any order.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
} // namespace

void Register(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void RunAll() {
    for (auto& r : Resets()) {
        r();
    }
}

} // namespace engine::StaticReset
