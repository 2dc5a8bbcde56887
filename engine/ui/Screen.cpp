/*
 * Stores the display's values and invokes the change callbacks after each accepted set, even if
 * the value is the same.
 */
#include "engine/ui/Screen.h"

namespace engine {

Screen::Screen(Engine&) {}

void Screen::SetSize(int width, int height) {
    // Checked before any write, so a throw leaves the old size.
    if (width <= 0 || height <= 0) {
        throw ArgumentOutOfRangeException("Screen size must be positive");
    }
    width_ = width;
    height_ = height;
    safeArea_ = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    changed_.Invoke();
}

void Screen::SetDpi(float dpi) {
    dpi_ = dpi < 0 ? 0 : dpi;
    changed_.Invoke();
}

void Screen::SetSafeArea(Rect area) {
    safeArea_ = area;
    changed_.Invoke();
}

} // namespace engine
