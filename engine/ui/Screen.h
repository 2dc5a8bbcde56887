#pragma once
#include "engine/base/Math.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Engine.h"

namespace engine {

/// The display of one engine: its pixel size, density and safe area (pixels, origin bottom-left).
/// The window sets it as it is resized; tests set it directly. A new engine starts with a 1080 x 1920
/// portrait screen at 480 dpi whose safe area is the whole screen.
class Screen : public EngineService {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 480.0f;

    explicit Screen(Engine& engine);
    static Screen& Current() { return Engine::Current().GetService<Screen>(); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Dots per inch; 0 when the platform does not know.
    float Dpi() const { return dpi_; }
    /// The part of the screen not covered by notches and rounded corners.
    Rect SafeArea() const { return safeArea_; }

    /// Resizes the screen; the safe area becomes the whole new screen.
    void SetSize(int width, int height);
    void SetDpi(float dpi);
    void SetSafeArea(Rect area);

    /// Raised after any of the values changed (canvases resize themselves from it).
    CallbackList<>& OnChanged() { return changed_; }

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    float dpi_ = kDefaultDpi;
    Rect safeArea_{0, 0, static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
    CallbackList<> changed_;
};

} // namespace engine
