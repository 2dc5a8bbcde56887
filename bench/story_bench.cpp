// Story chapters: the cost of a chapter's frames with the screen drawn, and of encoding its snapshot.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "content/story/StoryStage.h"
#include "engine/base/StaticReset.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "framework/variables/BooleanVariable.h"
#include "game/gameplay/GameManager.h"
#include "game/story/GameStory.h"

namespace {

struct Stage {
    explicit Stage(const std::string& dir) {
        // One engine after another: the game's process-wide state starts afresh with each.
        engine::StaticReset::RunAll();
        engine::Engine::Options options;
        options.dataDirectory = dir;
        engine::Files::CreateDirectories(dir);
        engine = std::make_unique<engine::Engine>(options);
        content::RegisterContent(*engine);
        stage = content::story::BuildStoryStage();
        stage.flow->firstPlay->SetValue(false);
    }
    std::unique_ptr<engine::Engine> engine;
    content::story::StoryStage stage;
};

// Plays a whole chapter drawing every frame (the flash, typed lines and walks of the chapter included) and
// reports its slowest and its average frame.
void BM_ChapterFrames(benchmark::State& state) {
    const int chapter = static_cast<int>(state.range(0));
    double slowest = 0, total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        Stage s("/tmp/glimmora-story-bench");
        auto& story = s.stage.Start(chapter);
        while (!content::story::StoryStage::PopupOpen() && frames < 20000) {
            const auto begin = std::chrono::steady_clock::now();
            s.engine->Step(1.0f / 60);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
            slowest = std::max(slowest, ms);
            total += ms;
            ++frames;
        }
        benchmark::DoNotOptimize(story.captured);
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["mean_ms"] = frames ? total / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_ChapterFrames)->DenseRange(0, 10)->Iterations(1)->Unit(benchmark::kSecond);

// Encodes the real picture of a chapter's snapshot, as Capture does.
void BM_SnapshotEncode(benchmark::State& state) {
    Stage s("/tmp/glimmora-story-bench");
    auto& story = s.stage.Start(static_cast<int>(state.range(0)));
    for (int i = 0; i < 600; ++i) {
        s.engine->Step(1.0f / 60);
    }
    engine::RenderTarget target(1080, 1920);
    story.captureCamera->SetTargetTexture(&target);
    story.captureCamera->Render();
    story.captureCamera->SetTargetTexture(nullptr);
    const engine::Image picture = target.ReadPixels(engine::RectInt{0, 580, 1080, 1080});
    engine::PngWriter writer;
    for (auto _ : state) {
        benchmark::DoNotOptimize(writer.Encode(picture));
    }
}
BENCHMARK(BM_SnapshotEncode)->Arg(0)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
