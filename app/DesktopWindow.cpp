#include "app/DesktopWindow.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <thread>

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
    if (windowWidth <= 0 || windowHeight <= 0 || frameWidth <= 0 || frameHeight <= 0) {
        return {};
    }
    const double scale =
        std::min(static_cast<double>(windowWidth) / frameWidth, static_cast<double>(windowHeight) / frameHeight);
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
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        engine::Log::Error(std::string("Cannot draw into the window: ") + SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    engine_.GetService<engine::SceneRenderer>();
    engine_.GetService<engine::AdPlaceholders>().Install();
    engine::AudioMixer::Current().OpenDevice();
    return true;
}

Letterbox DesktopWindow::FrameBox() const {
    int w = 0, h = 0;
    if (window_) {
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
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    engine_.SetApplicationPaused(paused);
}

void DesktopWindow::PointerDown(engine::Vector2 windowPoint) {
    const engine::Vector2 p = ToFrame(windowPoint);
    engine::AdPlaceholders& ads = engine_.GetService<engine::AdPlaceholders>();
    if (ads.TakesPointer()) {
        ads.PointerDown(p);
        pointer_ = PointerOwner::Ad;
    } else {
        engine_.Input().InjectDown(p);
        pointer_ = PointerOwner::Game;
    }
}

void DesktopWindow::PointerMove(engine::Vector2 windowPoint) {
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
    pointer_ = PointerOwner::None;
}

void DesktopWindow::HandleEvent(const SDL_Event& event) {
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
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
    return !closeRequested_;
}

void DesktopWindow::Present() {
    if (!renderer_) {
        return;
    }
    const engine::RenderTarget& frame = engine_.GetService<engine::SceneRenderer>().Frame();
    const int w = frame.Width(), h = frame.Height();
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
        // The frame's rows run bottom-up, the texture's top-down.
        const size_t rowBytes = static_cast<size_t>(w) * 4;
        for (int row = 0; row < h; ++row) {
            std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(row) * pitch,
                        frame.Pixels().Row(h - 1 - row), rowBytes);
        }
        SDL_UnlockTexture(texture_);
    }
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const Letterbox box = FitFrame(outW, outH, w, h);
    const SDL_Rect dest{box.x, box.y, box.width, box.height};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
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
    do {
        path = engine::AppInfo::PathJoin(info.PersistentDataPath(),
                                         "screenshot-" + std::to_string(++screenshots_) + ".png");
    } while (std::filesystem::exists(path));
    try {
        const engine::RenderTarget& frame = engine_.GetService<engine::SceneRenderer>().Frame();
        engine::PngWriter().WriteFile(path, frame.ReadPixels(frame.Bounds()));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Screenshot not saved: ") + e.what());
        return {};
    }
    engine::Log::Info("Screenshot saved: " + path);
    return path;
}

void DesktopWindow::Run(const std::function<bool()>& keepRunning, const FrameObserver& afterFrame) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!engine_.IsQuitting() && PumpEvents() && (!keepRunning || keepRunning())) {
        const auto now = Clock::now();
        if (paused_) {
            // A minimised game is suspended: no frames, and no time passes for it.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            last = Clock::now();
            continue;
        }
        const double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        const double step = std::min(dt, engine::Engine::kMaxFrameTime);
        engine_.Step(step);
        const auto drawn = Clock::now();
        Present();
        if (afterFrame) {
            afterFrame(step, 0, std::chrono::duration<double>(Clock::now() - drawn).count(), true);
        }
        const int fps = engine_.TargetFrameRate() > 0 ? engine_.TargetFrameRate() : 60;
        std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / fps));
    }
    if (closeRequested_) {
        engine_.Quit();
    }
}

} // namespace app
