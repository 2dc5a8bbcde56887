#include "framework/debug_utils/LunarConsoleCaller.h"

#include "engine/core/Engine.h"

namespace Sorvane::DebugUtils {

// The game clock stands still at time scale 0, so then every tap counts as quick.
void LunarConsoleCaller::OnPointerClick(const engine::PointerEventData&) {
    auto now = static_cast<float>(engine::Time::GameTime());
    if (now - lastTimeClick > kQuickTap) {
        count = 1;
    } else if (++count == kWrap) {
        count = 0;
    }
    lastTimeClick = static_cast<float>(engine::Time::GameTime());
}

} // namespace Sorvane::DebugUtils
