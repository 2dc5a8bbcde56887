// glimmora: the game's executable. Runs the start scene in a desktop window in real time, or headless with a
// fixed frame time (with --headless, or when there is no display).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "app/DesktopWindow.h"
#include "content/Content.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SceneRenderer.h"
#include "engine/sdk/SdkConfig.h"

namespace {

struct Args {
    bool headless = false;
    long frames = -1;
    double seconds = -1;
    std::string dataDir;
    std::string sdkConfig;
    std::string screenshot;
    uint64_t seed = 0;
    bool seedGiven = false;
};

void Usage() {
    std::puts("usage: glimmora [--headless] [--frames N | --seconds S] [--data-dir DIR] [--seed N]\n"
              "                [--sdk-config FILE] [--screenshot PATH]");
}

bool Parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto next = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "glimmora: %s needs a value\n", what);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            a.headless = true;
        } else if (arg == "--frames") {
            const char* v = next("--frames");
            if (!v) {
                return false;
            }
            a.frames = std::strtol(v, nullptr, 10);
        } else if (arg == "--seconds") {
            const char* v = next("--seconds");
            if (!v) {
                return false;
            }
            a.seconds = std::strtod(v, nullptr);
        } else if (arg == "--data-dir") {
            const char* v = next("--data-dir");
            if (!v) {
                return false;
            }
            a.dataDir = v;
        } else if (arg == "--sdk-config") {
            const char* v = next("--sdk-config");
            if (!v) {
                return false;
            }
            a.sdkConfig = v;
        } else if (arg == "--screenshot") {
            const char* v = next("--screenshot");
            if (!v) {
                return false;
            }
            a.screenshot = v;
        } else if (arg == "--seed") {
            const char* v = next("--seed");
            if (!v) {
                return false;
            }
            a.seed = std::strtoull(v, nullptr, 10);
            a.seedGiven = true;
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "glimmora: unknown option %s\n", argv[i]);
            Usage();
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Args args;
    if (!Parse(argc, argv, args)) {
        return 2;
    }
    engine::Engine::Options options;
    options.dataDirectory = args.dataDir;
    options.seed = args.seedGiven ? args.seed : 20270101;
    engine::Engine eng(options);

    std::unique_ptr<engine::FileSink> fileLog;
    if (eng.GetAppInfo().EnsurePersistentDataPath()) {
        fileLog = std::make_unique<engine::FileSink>(
            engine::AppInfo::PathJoin(eng.GetAppInfo().PersistentDataPath(), "glimmora.log"));
        engine::Log::AddSink(fileLog.get());
    }

    if (!args.sdkConfig.empty()) {
        engine::sdk::SdkConfig::Current().SetSettingsPath(args.sdkConfig);
    }
    std::string start = content::RegisterContent(eng);
    if (start.empty() || !eng.HasScene(start)) {
        std::puts("glimmora: no scene is registered yet; nothing to play.");
        eng.Quit();
        if (fileLog) {
            engine::Log::RemoveSink(fileLog.get());
        }
        return 0;
    }
    eng.LoadScene(start);
    // Made before the first frame, so the first layouts already measure real text.
    engine::SceneRenderer& renderer = eng.GetService<engine::SceneRenderer>();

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
        if (!window.Open()) {
            status = 1;
        } else {
            const double end = args.seconds >= 0 ? args.seconds : -1;
            window.Run([&] {
                return (args.frames < 0 || eng.FrameCount() < args.frames) && (end < 0 || eng.UnscaledTime() < end);
            });
        }
    } else {
        // Headless, only the last frame is drawn, and only when it is written out.
        const bool draw = !args.screenshot.empty();
        renderer.SetAutoRender(false);
        if (args.frames >= 0) {
            if (args.frames > 1) {
                eng.RunFrames(static_cast<int>(args.frames - 1));
            }
            renderer.SetAutoRender(draw);
            if (args.frames > 0) {
                eng.Step();
            }
        } else {
            eng.RunFor(args.seconds >= 0 ? args.seconds : 20.0);
            if (draw) {
                renderer.RenderFrame();
            }
        }
    }
    if (!args.screenshot.empty() && status == 0) {
        try {
            const engine::RenderTarget& frame = renderer.Frame();
            engine::PngWriter().WriteFile(args.screenshot, frame.ReadPixels(frame.Bounds()));
            std::printf("glimmora: frame written to %s\n", args.screenshot.c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "glimmora: cannot write %s: %s\n", args.screenshot.c_str(), e.what());
            status = 1;
        }
    }
    std::printf("glimmora: ran %lld frames (%.2f s of game time)\n", static_cast<long long>(eng.FrameCount()),
                eng.GameTime());
    eng.Quit();
    if (fileLog) {
        engine::Log::RemoveSink(fileLog.get());
    }
    return status;
}
