#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace engine {
class Engine;
}

namespace app {

/// Where the frame sits in a window: scaled to fit, centred, with bars on the two other sides. Window pixels,
/// origin at the top-left corner (as the window system counts them).
struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Letterbox&, const Letterbox&) = default;
};

/// The largest box of the frame's aspect that fits the window, centred.
Letterbox FitFrame(int windowWidth, int windowHeight, int frameWidth, int frameHeight);
/// A window point (top-left origin, y down) as a frame pixel position (lower-left origin, y up); points on the
/// bars land outside the frame.
engine::Vector2 WindowToFrame(engine::Vector2 windowPoint, const Letterbox& box, int frameWidth, int frameHeight);

/// The desktop window of the game: a resizable portrait window that shows the scene renderer's 1080 x 1920 frame
/// letterboxed, turns the mouse into the touch pointer (window to frame coordinates, origin bottom-left), pauses
/// the application while minimised, quits when closed, and writes a screenshot on F12. While a full-screen ad
/// placeholder shows, the pointer goes to it instead of the game.
class DesktopWindow {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Glimmora";
    };

    /// Whether SDL's video starts, that is whether there is a display to open a window on; the reason when not.
    static bool VideoAvailable(std::string* reason = nullptr);

    DesktopWindow(engine::Engine& engine, Options options);
    explicit DesktopWindow(engine::Engine& engine) : DesktopWindow(engine, Options{}) {}
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    /// Opens the window, installs the ad placeholders and opens the sound device; false (logged) on failure.
    bool Open();
    bool IsOpen() const { return window_ != nullptr; }
    /// Told after each frame: its time step, the seconds spent drawing and presenting it, and whether it drew.
    using FrameObserver = std::function<void(double dt, double drawing, double present, bool drawn)>;
    /// Runs frames in real time at the frame-rate target until the window closes, the engine quits or
    /// `keepRunning` answers false (asked before each frame), then quits the engine when the window closed.
    void Run(const std::function<bool()>& keepRunning = {}, const FrameObserver& afterFrame = {});
    /// Handles the pending window events; false once the window was asked to close.
    bool PumpEvents();
    /// Handles one window event.
    void HandleEvent(const SDL_Event& event);
    /// Shows the scene renderer's frame: copies it into the window's texture and presents it.
    void Present();
    /// Whether the next frame must be drawn: something drawn changed, input arrived, the window was exposed or
    /// resized, or a second passed since the last draw.
    bool NeedsDraw() const;
    /// Frames drawn and presented by Run so far.
    int64_t FramesPresented() const { return presented_; }
    /// Writes the frame as screenshot-N.png into the persistent data directory, logs the path and returns it
    /// (empty on failure).
    std::string SaveScreenshot();

    bool CloseRequested() const { return closeRequested_; }
    bool Paused() const { return paused_; }
    /// Where the frame is drawn, in the window's own coordinates (those of mouse events).
    Letterbox FrameBox() const;
    SDL_Window* NativeWindow() const { return window_; }

private:
    enum class PointerOwner : int32_t { None = 0, Game = 1, Ad = 2 };
    void SetPaused(bool paused);
    void PointerDown(engine::Vector2 windowPoint);
    void PointerMove(engine::Vector2 windowPoint);
    void PointerUp(engine::Vector2 windowPoint);
    engine::Vector2 ToFrame(engine::Vector2 windowPoint) const;

    engine::Engine& engine_;
    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    bool videoStarted_ = false;
    bool closeRequested_ = false;
    bool paused_ = false;
    PointerOwner pointer_ = PointerOwner::None;
    int screenshots_ = 0;
    bool eventSeen_ = true;
    uint64_t drawnGeneration_ = 0;
    double lastDraw_ = -1;
    int64_t presented_ = 0;
};

} // namespace app
