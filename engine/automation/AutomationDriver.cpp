/*
 * Passes a script's pointer, pause and clock actions to the engine's services and saves rendered
 * frames. A press picks its receiver, the ad placeholder or the input, and the moves and release
 * that follow obey that choice. The fixed clock is a start time plus elapsed seconds, which
 * advance through Elapse.
 */
#include "engine/automation/AutomationDriver.h"

#include <filesystem>

#include "engine/base/Clock.h"
#include "engine/core/Engine.h"
#include "engine/render/AdPlaceholders.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Screen.h"

namespace engine {

AutomationDriver::AutomationDriver(Engine& engine) : engine_(engine), query_(engine) {}

AutomationDriver::~AutomationDriver() {
    // The clock source captures this driver, so it must go before the driver does; a clock this
    // driver never fixed is left alone.
    if (clockFixed_) {
        Clock::ClearOverride();
    }
}

Vector2 AutomationDriver::ReferenceToScreen(Vector2 reference) const {
    const Screen& screen = engine_.GetService<Screen>();
    const float sx = static_cast<float>(screen.Width()) / kReferenceWidth;
    const float sy = static_cast<float>(screen.Height()) / kReferenceHeight;
    // The y axis flips: on a 540 x 960 screen both scales are 0.5, and reference (100, 200)
    // becomes (50, 860).
    return {reference.x * sx, static_cast<float>(screen.Height()) - reference.y * sy};
}

Vector2 AutomationDriver::ScreenToReference(Vector2 point) const {
    const Screen& screen = engine_.GetService<Screen>();
    const float sx = kReferenceWidth / static_cast<float>(screen.Width());
    const float sy = kReferenceHeight / static_cast<float>(screen.Height());
    return {point.x * sx, (static_cast<float>(screen.Height()) - point.y) * sy};
}

void AutomationDriver::PointerDown(Vector2 screen) {
    AdPlaceholders* ads = engine_.FindService<AdPlaceholders>();
    // Decided once per press, so an ad that appears before the release does not take half of a
    // click.
    pressOnAd_ = ads && ads->TakesPointer();
    if (pressOnAd_) {
        ads->PointerDown(screen);
    } else {
        engine_.Input().InjectDown(screen);
    }
}

void AutomationDriver::PointerMove(Vector2 screen) {
    if (!pressOnAd_) {
        engine_.Input().InjectMove(screen);
    }
}

void AutomationDriver::PointerUp(Vector2 screen) {
    if (!pressOnAd_) {
        engine_.Input().InjectUp(screen);
    } else if (AdPlaceholders* ads = engine_.FindService<AdPlaceholders>()) {
        ads->PointerUp(screen);
    }
    pressOnAd_ = false;
}

void AutomationDriver::SetPaused(bool paused) {
    // Repeating the current state sends no second pause callback.
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    engine_.SetApplicationPaused(paused);
}

void AutomationDriver::SetLocalTime(DateTime localNow) {
    base_ = localNow;
    elapsed_ = 0;
    clockFixed_ = true;
    // Read through a source, so the time that passes later shows without setting the clock again.
    Clock::SetSource([this] { return base_ + TimeSpan::FromSeconds(elapsed_); });
}

void AutomationDriver::Elapse(double seconds) {
    // Zero, negative and NaN steps are ignored, so the clock cannot be moved backwards here.
    if (seconds > 0) {
        elapsed_ += seconds;
    }
}

void AutomationDriver::WriteFrame(const std::string& path) {
    SceneRenderer& renderer = engine_.GetService<SceneRenderer>();
    renderer.RenderFrame();
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, and then there is no directory to make.
    if (!parent.empty()) {
        std::filesystem::create_directories(parent);
    }
    const RenderTarget& frame = renderer.Frame();
    PngWriter().WriteFile(path, frame.ReadPixels(frame.Bounds()));
}

} // namespace engine
