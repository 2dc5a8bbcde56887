// glimmora: the game's executable. Runs the start scene in a desktop window in real time, or headless with a
// fixed frame time (with --headless, or when there is no display), optionally playing an input script.
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "app/DesktopWindow.h"
#include "app/FrameStats.h"
#include "app/SceneWatch.h"
#include "app/ScriptRunner.h"
#include "app/Unexpected.h"
#include "content/Content.h"
#include "content/GameAssets.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sdk/SdkConfig.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
constexpr int kExitScriptFailed = 3;
constexpr double kDefaultHeadlessSeconds = 20.0;

double SecondsSince(SteadyClock::time_point t) {
    return std::chrono::duration<double>(SteadyClock::now() - t).count();
}

/// The end of the run that --frames or --seconds ask for.
struct Limit {
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    bool Any() const { return frames || seconds; }
    bool Reached(const engine::Engine& eng) const {
        return (frames && eng.FrameCount() >= *frames) || (seconds && eng.UnscaledTime() + 1e-9 >= *seconds);
    }
};

int Run(const app::CommandLine& args, SteadyClock::time_point started) {
    std::optional<app::Script> script;
    if (!args.script.empty()) {
        try {
            script = app::LoadScript(args.script);
        } catch (const app::ScriptError& e) {
            std::fprintf(stderr, "glimmora: --script %s\n", e.what());
            return kExitUsage;
        }
    }

    engine::Engine::Options options;
    options.dataDirectory = args.dataDir;
    options.seed = args.seed.value_or(20270101);
    engine::Engine eng(options);

    // Nothing the player does would be kept without a usable data directory: refuse to start.
    const std::string dataDir = eng.GetAppInfo().PersistentDataPath();
    if (std::string why = app::DataDirectoryProblem(dataDir); !why.empty()) {
        std::fprintf(stderr, "glimmora: %s\n", why.c_str());
        return kExitFailure;
    }
    app::RunLog log(dataDir);
    eng.SetPhaseTiming(!args.stats.empty());

    if (!args.sdkConfig.empty()) {
        engine::sdk::SdkConfig::Current().SetSettingsPath(args.sdkConfig);
    }
    std::string start = content::RegisterContent(eng);
    if (start.empty() || !eng.HasScene(start)) {
        std::puts("glimmora: no scene is registered yet; nothing to play.");
        eng.Quit();
        return 0;
    }
    if (!args.scene.empty()) {
        if (!eng.HasScene(args.scene)) {
            std::fprintf(stderr, "glimmora: no scene named %s\n", args.scene.c_str());
            eng.Quit();
            return 2;
        }
        start = args.scene;
    }
    eng.LoadScene(start);
    // Made before the first frame, so the first layouts already measure real text.
    engine::SceneRenderer& renderer = eng.GetService<engine::SceneRenderer>();

    std::unique_ptr<app::ScriptRunner> runner;
    if (script) {
        runner = std::make_unique<app::ScriptRunner>(eng, std::move(*script), app::ScriptRunner::Options{args.shotDir});
    }
    app::FrameStats stats;
    std::unique_ptr<app::SceneWatch> watch;
    if (!args.stats.empty()) {
        watch = std::make_unique<app::SceneWatch>(eng, content::assets::kLoadingScreenEvent);
    }
    const Limit limit{args.frames, args.seconds};

    // Before each frame: false ends the run.
    auto beforeFrame = [&]() {
        if (runner) {
            const app::ScriptRunner::State state = runner->BeforeFrame();
            if (state == app::ScriptRunner::State::Quit || state == app::ScriptRunner::State::Failed) {
                return false;
            }
            if (state == app::ScriptRunner::State::Finished && !limit.Any() && args.headless) {
                return false;
            }
        }
        return !limit.Reached(eng);
    };
    auto afterFrame = [&](double dt, double extraDrawing, double present, bool drawn) {
        if (runner) {
            runner->AfterFrame(dt);
        }
        if (watch) {
            // Taken before the watch looks at the scene, so that its look is not counted.
            const double end = SecondsSince(started);
            app::FrameInfo info = watch->AfterFrame();
            info.scriptLine = runner ? runner->CurrentLine() : 0;
            stats.AddFrame(eng.FrameCount(), eng, extraDrawing, present, drawn, end, dt, info);
        }
    };

    bool windowed = false;
    if (!args.headless) {
        std::string reason;
        if (app::DesktopWindow::VideoAvailable(&reason)) {
            windowed = true;
        } else {
            std::printf("glimmora: no display (%s); running headless.\n", reason.c_str());
        }
    }
    int status = 0;
    if (windowed) {
        app::DesktopWindow window(eng);
        stats.SetRealTime(true);
        if (!window.Open()) {
            status = kExitFailure;
        } else {
            window.Run(beforeFrame, afterFrame);
        }
    } else {
        // Headless, frames are drawn only with --render (and for shots and the screenshot).
        renderer.SetAutoRender(args.render);
        const bool scriptedOrLimited = runner || limit.Any();
        const Limit run = scriptedOrLimited ? limit : Limit{std::nullopt, kDefaultHeadlessSeconds};
        const double dt = eng.GetOptions().frameTime;
        while (!eng.IsQuitting()) {
            if (runner) {
                const auto state = runner->BeforeFrame();
                if (state == app::ScriptRunner::State::Quit || state == app::ScriptRunner::State::Failed ||
                    (state == app::ScriptRunner::State::Finished && !run.Any())) {
                    break;
                }
            }
            if (run.Reached(eng)) {
                break;
            }
            const int64_t drawnBefore = renderer.FramesRendered();
            eng.Step(dt);
            afterFrame(dt, 0, 0, renderer.FramesRendered() > drawnBefore);
        }
    }

    if (runner) {
        for (const std::string& shot : runner->Shots()) {
            std::printf("glimmora: shot written to %s\n", shot.c_str());
        }
        if (runner->GetState() == app::ScriptRunner::State::Failed) {
            std::fprintf(stderr, "glimmora: script failed: %s\n", runner->Failure().c_str());
            engine::Log::Error("Script failed: " + runner->Failure());
            status = kExitScriptFailed;
        }
    }
    if (!args.screenshot.empty() && status == 0) {
        try {
            renderer.RenderFrame();
            const engine::RenderTarget& frame = renderer.Frame();
            engine::PngWriter().WriteFile(args.screenshot, frame.ReadPixels(frame.Bounds()));
            std::printf("glimmora: frame written to %s\n", args.screenshot.c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "glimmora: cannot write %s: %s\n", args.screenshot.c_str(), e.what());
            status = kExitFailure;
        }
    }
    std::printf("glimmora: ran %lld frames (%.2f s of game time)\n", static_cast<long long>(eng.FrameCount()),
                eng.GameTime());
    if (!args.stats.empty()) {
        if (stats.Write(args.stats)) {
            std::printf("glimmora: frame statistics written to %s: %s\n", args.stats.c_str(), stats.Summary().c_str());
        } else {
            std::fprintf(stderr, "glimmora: cannot write the frame statistics to %s\n", args.stats.c_str());
            status = status == 0 ? kExitFailure : status;
        }
    }
    eng.Quit();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    const SteadyClock::time_point started = SteadyClock::now();
#if defined(__GLIBC__)
    // Art pages (a megabyte or more each) come and go with the scenes. A fixed threshold keeps them in their own
    // mappings, given back whole when freed; the adaptive one moves them into the heap, where freed pages leave
    // holes and the peak climbs play after play.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    app::InstallCrashReporting();
    const app::ParseResult parsed =
        app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), engine::AppInfo::DefaultVersion);
    if (parsed.exit) {
        std::fputs(parsed.output.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    try {
        return Run(parsed.options, started);
    } catch (const std::exception& e) {
        // Unexpected: the full story, with where it was thrown when the engine captured it.
        app::ReportUnexpected(e);
        return kExitFailure;
    }
}
