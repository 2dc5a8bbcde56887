/*
 * Polls the screen's safe area and, when any of its four values differs from the last one applied,
 * converts it from pixels to anchor fractions.
 */
#include "framework/ui/layouts/SafeArea.h"

#include "engine/ui/Screen.h"

namespace Sorvane::UI::Layouts {

void SafeArea::Initialize() {
    rect = dynamic_cast<engine::RectTransform*>(&GetTransform());
    Refresh();
}

void SafeArea::Tick() {
    Refresh();
}

void SafeArea::Refresh() {
    engine::Rect area = engine::Screen::Current().SafeArea();
    if (area.x != lastSafeArea.x || area.y != lastSafeArea.y || area.width != lastSafeArea.width ||
        area.height != lastSafeArea.height) {
        ApplySafeArea(area);
    }
}

void SafeArea::ApplySafeArea(engine::Rect r) {
    lastSafeArea = r;
    const engine::Screen& screen = engine::Screen::Current();
    auto w = static_cast<float>(screen.Width());
    auto h = static_cast<float>(screen.Height());
    // On a 1000 x 2000 screen, the area (0, 100, 1000, 1800) gives anchors from (0, 0.05) to (1,
    // 0.95).
    rect->SetAnchorMin({r.x / w, r.y / h});
    rect->SetAnchorMax({(r.x + r.width) / w, (r.y + r.height) / h});
}

} // namespace Sorvane::UI::Layouts
