/*
 * Compares the screen's width-to-height ratio with 9:16 once at start and sets the local scale on
 * a match. A 1080x1920 screen gives 0.5625 and is scaled; 1080x2400 gives 0.45 and is only logged.
 */
#include "game/ui/UICheckScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"

namespace Dev::Scripts::UI {

bool UICheckScale::Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.00000056 near 0.5625. The tiny floor lets
    // two zeros compare equal, which the strict "<" would otherwise refuse.
    const float larger = std::max(std::abs(a), std::abs(b));
    return std::abs(b - a) < std::max(0.000001f * larger, std::numeric_limits<float>::denorm_min() * 8);
}

void UICheckScale::OnStart() {
    const engine::Screen& screen = engine::Screen::Current();
    const float ratio = static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
    if (Approximately(ratio, 0.5625f)) {
        engine::Log::Info("This device has a 16:9 aspect ratio (e.g., 1080x1920).");
        GetTransform().SetLocalScale({scaleValue, scaleValue, scaleValue});
    } else {
        engine::Log::Info(engine::Format("Current aspect ratio: {0:F2}", ratio));
    }
}

} // namespace Dev::Scripts::UI
