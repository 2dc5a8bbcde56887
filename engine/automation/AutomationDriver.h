#pragma once
#include <string>

#include "engine/automation/SceneQuery.h"
#include "engine/base/DateTime.h"
#include "engine/base/Math.h"

namespace engine {

class Engine;

/// What a scripted player does to a running engine: press, move and release the pointer at points of the
/// 1080 x 1920 reference frame (origin top left), send the application to the background and back, fix the
/// local clock, and write the current frame as a picture. Events apply at the start of the next frame, as a
/// real pointer's do. Knows no game: objects are reached by name through `Query()`.
class AutomationDriver {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    explicit AutomationDriver(Engine& engine);
    ~AutomationDriver();
    AutomationDriver(const AutomationDriver&) = delete;
    AutomationDriver& operator=(const AutomationDriver&) = delete;

    const SceneQuery& Query() const { return query_; }

    /// Reference point (top-left origin) to screen pixels (bottom-left origin), and back.
    Vector2 ReferenceToScreen(Vector2 reference) const;
    Vector2 ScreenToReference(Vector2 screen) const;

    /// While a full-screen ad placeholder shows (in the window), a press and its release go to it, as the
    /// player's finger would.
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);

    /// Application pause callbacks; while paused, `Paused()` answers true.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    /// From now on the local clock reads `localNow` and runs on with `Elapse` (UTC equals local time).
    void SetLocalTime(DateTime localNow);
    bool ClockFixed() const { return clockFixed_; }
    /// Moves the fixed clock on; the runner calls it with each frame's time and with time that passes while
    /// the application is in the background.
    void Elapse(double seconds);

    /// Draws the current frame and writes it as PNG; throws on failure.
    void WriteFrame(const std::string& path);

private:
    Engine& engine_;
    SceneQuery query_;
    bool paused_ = false;
    bool clockFixed_ = false;
    bool pressOnAd_ = false;
    DateTime base_;
    double elapsed_ = 0;
};

} // namespace engine
