// Story chapters: the cost of a chapter's frames with the screen drawn, and of encoding its snapshot.
#include <algorithm>
#include <ctime>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "content/Content.h"
#include "content/scenes/ServicesScene.h"
#include "content/story/StoryStage.h"
#include "engine/base/Log.h"
#include "engine/base/StaticReset.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/LabelRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/TextLabel.h"
#include "framework/variables/BooleanVariable.h"
#include "game/gameplay/GameManager.h"
#include "game/story/GameStory.h"

namespace {

// The machine is shared: a frame's cost is the processor time of this thread, not the time on the wall.
double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Stage {
    explicit Stage(const std::string& dir) {
        // One engine after another: the game's process-wide state starts afresh with each.
        engine::StaticReset::RunAll();
        engine::Engine::Options options;
        options.dataDirectory = dir;
        engine::Files::CreateDirectories(dir);
        engine = std::make_unique<engine::Engine>(options);
        engine::Log::SetConsoleEnabled(false);
        content::RegisterContent(*engine);
        content::BuildServiceObjects();
        stage = content::story::BuildStoryStage();
        stage.flow->firstPlay->SetValue(false);
        // The screen is drawn every frame, as on a device.
        engine->GetService<engine::SceneRenderer>().SetAutoRender(true);
        // The story flow's first frame hides the chapters' holder; the services make their first loads.
        for (int i = 0; i < 60; ++i) {
            engine->Step(1.0f / 60);
        }
    }
    std::unique_ptr<engine::Engine> engine;
    content::story::StoryStage stage;
};

// Plays a whole chapter drawing every frame (its flashes, typed lines and walks) and reports its slowest frame and
// its average one, leaving out the first half second (pictures and glyphs made on first use) and the frame of the
// snapshot, whose render and encode are measured on their own below; that frame is reported as capture_ms.
void BM_ChapterFrames(benchmark::State& state) {
    const int chapter = static_cast<int>(state.range(0));
    double slowest = 0, total = 0, capture = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        Stage s("/tmp/glimmora-story-bench");
        auto& story = s.stage.Start(chapter);
        // On a device the screens before the story have opened the fonts; a chapter never looks them up itself.
        for (const engine::TextLabel* label : s.engine->FindObjectsOfType<engine::TextLabel>(true)) {
            engine::LabelRenderer::Current().FaceFor(label->FontName());
        }
        for (int frame = 0; !content::story::StoryStage::PopupOpen() && frame < 20000; ++frame) {
            const bool before = story.captured;
            benchmark::DoNotOptimize(before);
            const double begin = ThreadMilliseconds();
            s.engine->Step(1.0f / 60);
            const double ms = ThreadMilliseconds() - begin;
            if (story.captured != before) {
                capture = ms;
            } else if (frame >= 30) {
                slowest = std::max(slowest, ms);
                total += ms;
                ++frames;
            }
        }
    }
    if (capture == 0) {
        state.SkipWithError("the chapter never took its snapshot");
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["mean_ms"] = frames ? total / static_cast<double>(frames) : 0;
    state.counters["capture_ms"] = capture;
}
BENCHMARK(BM_ChapterFrames)->DenseRange(0, 10)->Iterations(1)->Unit(benchmark::kSecond);

// Encodes the real picture of a chapter's snapshot, as Capture does.
void BM_SnapshotEncode(benchmark::State& state) {
    Stage s("/tmp/glimmora-story-bench");
    auto& story = s.stage.Start(static_cast<int>(state.range(0)));
    for (int i = 0; i < 600; ++i) {
        s.engine->Step(1.0f / 60);
    }
    if (!story.GetGameObject().ActiveInHierarchy()) {
        state.SkipWithError("the chapter is not playing");
        return;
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
