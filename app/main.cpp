// glimmora: the game's executable. Runs the start scene headless with a fixed frame time, or (once
// the window exists) in real time.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "content/Content.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/sdk/SdkConfig.h"

namespace {

struct Args {
    bool headless = false;
    long frames = -1;
    double seconds = -1;
    std::string dataDir;
    std::string sdkConfig;
    uint64_t seed = 0;
    bool seedGiven = false;
};

void Usage() {
    std::puts("usage: glimmora [--headless] [--frames N | --seconds S] [--data-dir DIR] [--seed N]\n"
              "                [--sdk-config FILE]");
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
        std::puts("glimmora: no start scene is registered yet; nothing to play.");
        eng.Quit();
        if (fileLog) {
            engine::Log::RemoveSink(fileLog.get());
        }
        return 0;
    }
    eng.LoadScene(start);

    if (!args.headless) {
        std::puts("glimmora: no window yet; running headless.");
    }
    if (args.frames >= 0) {
        eng.RunFrames(static_cast<int>(args.frames));
    } else {
        eng.RunFor(args.seconds >= 0 ? args.seconds : 20.0);
    }
    std::printf("glimmora: ran %lld frames (%.2f s of game time)\n", static_cast<long long>(eng.FrameCount()),
                eng.GameTime());
    eng.Quit();
    if (fileLog) {
        engine::Log::RemoveSink(fileLog.get());
    }
    return 0;
}
