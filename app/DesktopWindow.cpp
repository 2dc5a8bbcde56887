/*
 * Shows the scene renderer's frame in an SDL window and passes mouse, window and key events on to
 * the engine. Run ties the parts together: it pumps events, steps the engine, draws and presents
 * when NeedsDraw says so, then sleeps until the next frame is due. The event handlers leave their
 * results in flags that this loop reads. FitFrame places the picture both for drawing and for the
 * mouse, but in different units: renderer output pixels for the first, window coordinates for the
 * second. Open has to succeed before Present shows anything.
 */
#include "app/DesktopWindow.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include <SDL.h>

#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/AdPlaceholders.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"

namespace app {

Letterbox FitFrame(int windowWidth, int windowHeight, int frameWidth, int frameHeight) {
    // A zero size, as before a window exists, gives the all-zero box. WindowToFrame and Present
    // check for it before they divide by its sides.
    if (windowWidth <= 0 || windowHeight <= 0 || frameWidth <= 0 || frameHeight <= 0) {
        return {};
    }
    // The smaller ratio is the one at which both sides fit. A 1000 x 960 window and a 1080 x 1920
    // frame give 0.93 and 0.5, so the box is 540 x 960 at x = (1000 - 540) / 2 = 230, y = 0.
    const double scale =
        std::min(static_cast<double>(windowWidth) / frameWidth, static_cast<double>(windowHeight) / frameHeight);
    // The cap keeps rounding from making the box wider than the window, which would push its
    // origin below zero.
    const int w = std::min(windowWidth, static_cast<int>(std::lround(frameWidth * scale)));
    const int h = std::min(windowHeight, static_cast<int>(std::lround(frameHeight * scale)));
    return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

engine::Vector2 WindowToFrame(engine::Vector2 windowPoint, const Letterbox& box, int frameWidth, int frameHeight) {
    if (box.width <= 0 || box.height <= 0) {
        return {};
    }
    // Window pixels are counted by index; their centres map to the frame.
    const float sx = static_cast<float>(frameWidth) / static_cast<float>(box.width);
    const float sy = static_cast<float>(frameHeight) / static_cast<float>(box.height);
    // With a 540 x 960 box at the origin and a 1080 x 1920 frame, sx and sy are 2. Window pixel
    // (0, 0) becomes x = 1 and fromTop = 1, so y = 1919: the middle of the 2 x 2 frame pixels it
    // covers.
    const float x = (windowPoint.x + 0.5f - static_cast<float>(box.x)) * sx;
    const float fromTop = (windowPoint.y + 0.5f - static_cast<float>(box.y)) * sy;
    return {x, static_cast<float>(frameHeight) - fromTop};
}

bool DesktopWindow::VideoAvailable(std::string* reason) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (reason) {
            *reason = SDL_GetError();
        }
        return false;
    }
    // The dummy and off-screen drivers start without any display to show a window on.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // The driver name is copied first, because SDL has no current driver once video stops. SDL
    // counts the starts of a subsystem, so this undoes only the start made above and leaves an
    // open window's video running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (driver == "dummy" || driver == "offscreen") {
        if (reason) {
            *reason = "the video driver is '" + driver + "'";
        }
        return false;
    }
    return true;
}

DesktopWindow::DesktopWindow(engine::Engine& engine, Options options) : engine_(engine), options_(std::move(options)) {}

// Goes from the dependent to the owner: a texture belongs to its renderer and a renderer to its
// window. The video flag is separate from the window because Open can start video and then fail.
DesktopWindow::~DesktopWindow() {
    if (texture_) {
        SDL_DestroyTexture(texture_);
    }
    if (renderer_) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (videoStarted_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

bool DesktopWindow::Open() {
    // A second call on an open window succeeds without installing the placeholders or opening the
    // sound device again.
    if (window_) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Error(std::string("Cannot start the video system: ") + SDL_GetError());
        return false;
    }
    videoStarted_ = true;
    // Smooth scaling of the frame into a window of another size.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                               options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        engine::Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        return false;
    }
    // Without a usable accelerated renderer the software one is tried, and only the failure of
    // both counts as an error.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        engine::Log::Error(std::string("Cannot draw into the window: ") + SDL_GetError());
        // Clearing the pointer makes IsOpen answer false and keeps the destructor from destroying
        // the window twice. Stopping video is left to the destructor.
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.name) {
        engine::Log::Info(std::string("Window drawn through SDL's ") + info.name + " renderer");
    }
    engine_.GetService<engine::SceneRenderer>();
    engine_.GetService<engine::AdPlaceholders>().Install();
    engine::AudioMixer::Current().OpenDevice();
    return true;
}

Letterbox DesktopWindow::FrameBox() const {
    int w = 0, h = 0;
    if (window_) {
        // Mouse events come in window coordinates, which on a high-DPI display differ from the
        // output pixels that Present uses. The two boxes must therefore not be swapped.
        SDL_GetWindowSize(window_, &w, &h);
    }
    const engine::RenderTarget& frame = engine_.GetService<engine::SceneRenderer>().Frame();
    return FitFrame(w, h, frame.Width(), frame.Height());
}

engine::Vector2 DesktopWindow::ToFrame(engine::Vector2 windowPoint) const {
    const engine::RenderTarget& frame = engine_.GetService<engine::SceneRenderer>().Frame();
    return WindowToFrame(windowPoint, FrameBox(), frame.Width(), frame.Height());
}

void DesktopWindow::SetPaused(bool paused) {
    // Only changes reach the engine: a restored event followed by a shown event resumes it once.
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    engine_.SetApplicationPaused(paused);
}

void DesktopWindow::PointerDown(engine::Vector2 windowPoint) {
    const engine::Vector2 p = ToFrame(windowPoint);
    engine::AdPlaceholders& ads = engine_.GetService<engine::AdPlaceholders>();
    // The receiver is chosen at the press and kept until the release, even when an ad appears or
    // closes in between.
    if (ads.TakesPointer()) {
        ads.PointerDown(p);
        pointer_ = PointerOwner::Ad;
    } else {
        engine_.Input().InjectDown(p);
        pointer_ = PointerOwner::Game;
    }
}

void DesktopWindow::PointerMove(engine::Vector2 windowPoint) {
    // Moves without a press, or during a press that an ad owns, are dropped, so the game gets
    // movement only while it is being touched.
    if (pointer_ == PointerOwner::Game) {
        engine_.Input().InjectMove(ToFrame(windowPoint));
    }
}

void DesktopWindow::PointerUp(engine::Vector2 windowPoint) {
    const engine::Vector2 p = ToFrame(windowPoint);
    // A release goes where its press went, so neither side is left holding a press.
    if (pointer_ == PointerOwner::Game) {
        engine_.Input().InjectUp(p);
    } else if (pointer_ == PointerOwner::Ad) {
        engine_.GetService<engine::AdPlaceholders>().PointerUp(p);
    }
    // Cleared on every left release. A release with no press before it reaches neither side.
    pointer_ = PointerOwner::None;
}

void DesktopWindow::HandleEvent(const SDL_Event& event) {
    // Plain hovering does not ask for a redraw, but movement during a press does. Other events
    // count even when the switch below ignores them, which is how an exposed or resized window
    // gets drawn again.
    if (event.type != SDL_MOUSEMOTION || pointer_ != PointerOwner::None) {
        eventSeen_ = true;
    }
    switch (event.type) {
    case SDL_QUIT:
        closeRequested_ = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            SetPaused(true);
            break;
        // Any of these means the window is visible again; a minimised window can come back
        // maximised as well as restored.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            SetPaused(false);
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            PointerDown({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        }
        break;
    case SDL_MOUSEMOTION:
        PointerMove({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            PointerUp({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        }
        break;
    case SDL_KEYDOWN:
        // Holding the key sends repeats with a non-zero count, so one press gives one picture.
        if (event.key.keysym.sym == SDLK_F12 && event.key.repeat == 0) {
            SaveScreenshot();
        }
        break;
    default:
        break;
    }
}

bool DesktopWindow::PumpEvents() {
    SDL_Event event;
    // Empties the whole queue even when a close request is found on the way. closeRequested_ is
    // not reset afterwards, so later calls keep answering false.
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
    return !closeRequested_;
}

namespace {

/// Copies the frame (rows bottom-up) into texture memory (rows top-down), shrunk by a whole `factor` with a box
/// filter: a window smaller than the frame then gets a small texture, which is far cheaper to upload and to
/// scale than the full frame.
void CopyShrunk(const engine::RenderTarget& frame, int factor, uint8_t* out, int pitch) {
    // Whole division drops an incomplete block at the right and bottom edges: 1080 / 7 = 154
    // columns use 1078 pixels, and the last two are left out. The target must hold h rows of pitch
    // bytes.
    const int w = frame.Width() / factor, h = frame.Height() / factor;
    const int frameHeight = frame.Height();
    if (factor == 1) {
        const size_t rowBytes = static_cast<size_t>(w) * 4;
        for (int row = 0; row < h; ++row) {
            // Rows are copied one by one because their order is reversed and because pitch may be
            // larger than the bytes of a row.
            std::memcpy(out + static_cast<ptrdiff_t>(row) * pitch, frame.Pixels().Row(frameHeight - 1 - row), rowBytes);
        }
        return;
    }
    if (factor == 2) {
        // The usual case (a 540 x 960 window): a plain loop over byte quadruples that the compiler vectorises.
        const size_t bytes = static_cast<size_t>(w) * 4;
        for (int row = 0; row < h; ++row) {
            // For 1920 rows, output row 0 averages frame rows 1919 and 1918, and output row 959
            // averages rows 1 and 0.
            const uint8_t* a = frame.Pixels().Row(frameHeight - 1 - row * 2);
            const uint8_t* b = frame.Pixels().Row(frameHeight - 2 - row * 2);
            uint8_t* dst = out + static_cast<ptrdiff_t>(row) * pitch;
            for (size_t i = 0; i < bytes; ++i) {
                // Each output pixel covers two source pixels of 4 bytes, hence the 8. For i = 5,
                // pixel and channel are 1 and src is 9, so bytes 9 and 13 of both rows are
                // averaged.
                const size_t pixel = i / 4, channel = i % 4, src = pixel * 8 + channel;
                // Adding 2 rounds to nearest: 10, 10, 11 and 11 give 44 >> 2 = 11, where plain
                // division would give 10. Four times 255 gives 255, so the result fits a byte.
                dst[i] = static_cast<uint8_t>((a[src] + a[src + 4] + b[src] + b[src + 4] + 2) >> 2);
            }
        }
        return;
    }
    const int area = factor * factor;
    std::vector<uint32_t> sums(static_cast<size_t>(w) * 4);
    for (int row = 0; row < h; ++row) {
        // The sums serve one output row at a time and must start from zero, or the rows above
        // would be added in.
        std::fill(sums.begin(), sums.end(), 0u);
        for (int j = 0; j < factor; ++j) {
            // With 1920 rows and a factor of 3, output row 1 reads frame rows 1916, 1915 and 1914.
            // src then runs on through the row, one block of pixels for each output pixel.
            const uint8_t* src = frame.Pixels().Row(frameHeight - 1 - (row * factor + j));
            for (int x = 0; x < w; ++x) {
                uint32_t* sum = &sums[static_cast<size_t>(x) * 4];
                for (int i = 0; i < factor; ++i, src += 4) {
                    sum[0] += src[0];
                    sum[1] += src[1];
                    sum[2] += src[2];
                    sum[3] += src[3];
                }
            }
        }
        uint8_t* dst = out + static_cast<ptrdiff_t>(row) * pitch;
        for (size_t c = 0; c < sums.size(); ++c) {
            // Half the area is added for rounding: at factor 3 a sum of 50 gives (50 + 4) / 9 = 6.
            dst[c] = static_cast<uint8_t>((sums[c] + static_cast<uint32_t>(area / 2)) / static_cast<uint32_t>(area));
        }
    }
}

} // namespace

void DesktopWindow::Present() {
    if (!renderer_) {
        return;
    }
    const engine::RenderTarget& frame = engine_.GetService<engine::SceneRenderer>().Frame();
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Letterbox box = FitFrame(outW, outH, frame.Width(), frame.Height());
    // The largest whole factor that leaves the frame no smaller than the box. A 400 x 711 box
    // gives 1080 / 400 = 2 and 1920 / 711 = 2, so a 540 x 960 texture is uploaded and SDL scales
    // the rest. A box larger than the frame gives 0, which is raised to 1.
    const int factor = box.width > 0 && box.height > 0
                           ? std::max(1, std::min(frame.Width() / box.width, frame.Height() / box.height))
                           : 1;
    const int w = frame.Width() / factor, h = frame.Height() / factor;
    // Resizing the window within one factor keeps the texture. After a failed creation texture_ is
    // null, so the next call tries again.
    if (!texture_ || textureWidth_ != w || textureHeight_ != h) {
        if (texture_) {
            SDL_DestroyTexture(texture_);
        }
        // ABGR8888 is the bytes R, G, B, A in memory on a little-endian machine: the frame's own layout.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        textureWidth_ = w;
        textureHeight_ = h;
        if (!texture_) {
            engine::Log::Error(std::string("Cannot make the frame texture: ") + SDL_GetError());
            return;
        }
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
        CopyShrunk(frame, factor, static_cast<uint8_t*>(pixels), pitch);
        SDL_UnlockTexture(texture_);
    }
    const SDL_Rect dest{box.x, box.y, box.width, box.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Paints the bars beside the picture. It is repeated each time because SDL does not promise to
    // keep the back buffer's contents after a present.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
}

std::string DesktopWindow::SaveScreenshot() {
    engine::AppInfo& info = engine_.GetAppInfo();
    if (!info.EnsurePersistentDataPath()) {
        engine::Log::Error("Screenshot not saved: no persistent data directory");
        return {};
    }
    std::string path;
    // Numbers already on disk from earlier runs are skipped: with screenshot-1.png and
    // screenshot-2.png present, the first picture of this run is number 3.
    do {
        path = engine::AppInfo::PathJoin(info.PersistentDataPath(),
                                         "screenshot-" + std::to_string(++screenshots_) + ".png");
    } while (std::filesystem::exists(path));
    try {
        const engine::RenderTarget& frame = engine_.GetService<engine::SceneRenderer>().Frame();
        // Takes the full-size frame rather than the shrunk window texture, so the window size does
        // not affect the picture.
        engine::PngWriter().WriteFile(path, frame.ReadPixels(frame.Bounds()));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Screenshot not saved: ") + e.what());
        return {};
    }
    engine::Log::Info("Screenshot saved: " + path);
    return path;
}

bool DesktopWindow::NeedsDraw() const {
    constexpr double kRefreshSeconds = 1.0;
    // lastDraw_ starts at -1, which forces the first draw. The one-second limit redraws a still
    // scene even when nothing reports a change.
    return eventSeen_ || engine_.VisualGeneration() != drawnGeneration_ || lastDraw_ < 0 ||
           engine_.UnscaledTime() - lastDraw_ >= kRefreshSeconds;
}

void DesktopWindow::Run(const std::function<bool()>& keepRunning, const FrameObserver& afterFrame) {
    using Clock = std::chrono::steady_clock;
    // The window draws itself, and only frames that can look different from the last one shown.
    engine::SceneRenderer& renderer = engine_.GetService<engine::SceneRenderer>();
    renderer.SetAutoRender(false);
    auto last = Clock::now();
    // Events are pumped before keepRunning is asked, so a close request ends the loop without
    // asking it. Both are still checked while paused, which is how a restored window gets noticed.
    while (!engine_.IsQuitting() && PumpEvents() && (!keepRunning || keepRunning())) {
        const auto now = Clock::now();
        if (paused_) {
            // A minimised game is suspended: no frames, and no time passes for it.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Without this the first frame after the pause would count the last wait as game time.
            last = Clock::now();
            continue;
        }
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // A long stall is cut to the engine's limit, so game time falls behind real time instead
        // of jumping. The observer is told this shortened step.
        const double step = std::min(dt, engine::Engine::kMaxFrameTime);
        engine_.Step(step);
        double drawing = 0, presenting = 0;
        const bool draw = NeedsDraw();
        if (draw) {
            const auto t0 = Clock::now();
            renderer.RenderFrame();
            const auto t1 = Clock::now();
            Present();
            drawing = std::chrono::duration<double>(t1 - t0).count();
            presenting = std::chrono::duration<double>(Clock::now() - t1).count();
            // Read after drawing, so a change of generation made by the drawing itself does not
            // cause another draw.
            drawnGeneration_ = engine_.VisualGeneration();
            lastDraw_ = engine_.UnscaledTime();
            eventSeen_ = false;
            ++presented_;
        }
        if (afterFrame) {
            afterFrame(step, drawing, presenting, draw);
        }
        const int fps = engine_.TargetFrameRate() > 0 ? engine_.TargetFrameRate() : 60;
        // The wait is measured from the start of the frame, so work is part of the period: at 60
        // frames a second, 10 ms of work leaves about 6.7 ms of sleep. A frame that overran does
        // not sleep.
        std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / fps));
    }
    // When keepRunning ended the loop the engine is left running, and stopping it is up to the
    // caller.
    if (closeRequested_) {
        engine_.Quit();
    }
}

} // namespace app
