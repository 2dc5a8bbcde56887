/*
 * Keeps the published sound table in a function-local handle that Instance and SetInstance share.
 */
#include "game/sound/SoundManager.h"

#include "engine/base/StaticReset.h"
#include "engine/core/Ref.h"

namespace Dev::Scripts::Controller {

namespace {
// A destroyed table reads as none.
engine::Ref<SoundManager>& Published() {
    static engine::Ref<SoundManager> table;
    // The initializer runs once, on first access, so the callback that empties the handle is
    // registered a single time.
    static const bool registered = [] {
        engine::StaticReset::Register([] { table.Reset(); });
        return true;
    }();
    (void)registered;
    return table;
}
} // namespace

SoundManager* SoundManager::Instance() {
    return Published().Get();
}

void SoundManager::SetInstance(SoundManager* table) {
    Published() = table;
}

void SoundManager::Init() {
    SetInstance(this);
}

} // namespace Dev::Scripts::Controller
