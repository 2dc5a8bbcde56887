#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Content.h"
#include "content/GameAssets.h"
#include "content/dressup/DressUpScene.h"
#include "engine/anim/PageBook.h"
#include "engine/base/Log.h"
#include "engine/base/StaticReset.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/RectTransform.h"
#include "framework/variables/BooleanVariable.h"
#include "framework/variables/IntegerVariable.h"
#include "framework/variables/ShortDoubleVariable.h"
#include "game/battle/StyleRandomizer.h"
#include "game/gameplay/ClothesChosingController.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/MakeUpController.h"

namespace {

engine::Vector2 CentreOf(const engine::Transform& t) {
    engine::Vector3 corners[4];
    dynamic_cast<const engine::RectTransform&>(t).GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// The busiest frame of the clothes panel: an item carried with the floating copy following the pointer while a
// page of the catalogue curls, the whole frame drawn.
void BM_ClothesPanelDragDuringPageCurl(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::string dir = (std::filesystem::temp_directory_path() / "glimmora-dressup-bench").string();
    std::filesystem::create_directories(dir);
    engine::Engine::Options options;
    options.dataDirectory = dir;
    engine::Engine eng(options);
    content::dressup::DressUpAssets assets;
    assets.money = &eng.CreateAsset<Sorvane::Variables::ShortDoubleVariable>("money");
    assets.firstPlay = &eng.CreateAsset<Sorvane::Variables::BooleanVariable>("firstPlay");
    assets.princessValue = &eng.CreateAsset<Sorvane::Variables::IntegerVariable>("princessValue");
    content::dressup::DressUp scene = content::dressup::BuildDressUp(assets);
    scene.makeUp->GetGameObject().SetActive(false);
    eng.GetService<engine::SceneRenderer>();
    eng.RunFrames(2);

    engine::PageBook& book = *scene.categoryBooks.front();
    auto items = book.GetComponentsInChildren<Dev::Scripts::GamePlay::Item>();
    const engine::Vector2 at = CentreOf(items.front()->GetTransform());
    eng.Input().InjectTap(at);
    eng.RunFrames(20);
    eng.Input().InjectDown(at);
    eng.Step();

    const float width = book.PageSize().x;
    float t = 0;
    const int kind = static_cast<int>(state.range(0));
    const bool curl = kind != 0;
    const bool starts = kind >= 2;
    // The turn as the catalogue's swipe runs it: the corner starts at the book's outer corner marker and eases
    // toward the pointer, moving ~1/6 of the first step's 14 px in the frame after.
    const engine::Vector3 marker = book.PagePlanePoint(book.GetTransform().Find("RightCorner")->Position());
    const engine::Vector3 secondStep{marker.x - 2 * width / 60 / 6, marker.y, 0};
    for (auto _ : state) {
        if (starts) {
            // Only one frame counts: the one that starts the turn (2) or the one after it (3).
            state.PauseTiming();
            if (book.IsTurning()) {
                book.CompleteTurn();
                eng.Step();
            }
            // Another paper each time, so no picture of the last turn fits.
            book.SetCurrentPaper(1 + static_cast<int>(t * 60) % std::max(1, book.LastFlippablePaper() - 1));
            book.DragRightPageToPoint(marker);
            t += 1.0f / 60.0f;
            if (kind == 3) {
                eng.Step();
                book.FollowPointRightToLeft(secondStep);
            }
            state.ResumeTiming();
            eng.Input().InjectMove({at.x + 300 * std::sin(t), at.y});
            eng.Step();
            continue;
        }
        if (curl && !book.IsDragging()) {
            book.SetCurrentPaper(1);
            book.DragRightPageToPoint({width, 0, 0});
        }
        // Corner and pointer sweep to and fro, so every frame draws a fresh fold and moves the copy.
        t += 1.0f / 60.0f;
        const float phase = 0.5f + 0.45f * std::sin(t * 3.0f);
        if (curl) {
            book.FollowPointRightToLeft({width - 2 * width * phase, 0, 0});
        }
        eng.Input().InjectMove({at.x + 300 * phase, at.y + 600 * phase});
        eng.Step();
    }
    state.counters["carrying"] = scene.clothes->HaveItem() ? 1 : 0;
    state.counters["turning"] = book.IsTurning() ? 1 : 0;
}
// Argument 0: the drag alone; 1: the drag during a page curl; 2: the frame a curl starts in; 3: the frame after it,
// the first whose fold shows the pages beneath.
BENCHMARK(BM_ClothesPanelDragDuringPageCurl)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The machine is shared: a frame's cost is the processor time of this thread, not the time on the wall.
double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The contest's hand-over: the style picker, the whole screen, fades out over the dress-up page in its second
// after a style is chosen. Reports the slowest and the mean frame of the fade, drawing included.
void BM_StylePickerFadesOverTheDressUp(benchmark::State& state) {
    double slowest = 0, total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::StaticReset::RunAll();
        engine::Engine::Options options;
        options.dataDirectory = (std::filesystem::temp_directory_path() / "glimmora-contest-bench").string();
        std::filesystem::remove_all(options.dataDirectory);
        std::filesystem::create_directories(options.dataDirectory);
        auto eng = std::make_unique<engine::Engine>(options);
        engine::Log::SetConsoleEnabled(false);
        content::RegisterContent(*eng);
        eng->GetService<engine::SceneRenderer>().SetAutoRender(true);
        eng->LoadScene("BattleScene");
        auto* picker = eng->FindFirstObjectOfType<Dev::Scripts::GamePlay::Battle::StyleRandomizer>();
        for (int i = 0; i < 600 && (!picker || picker->isChoosing); ++i) {
            eng->Step(1.0f / 60);
            picker = eng->FindFirstObjectOfType<Dev::Scripts::GamePlay::Battle::StyleRandomizer>();
        }
        if (!picker || picker->isChoosing) {
            state.SkipWithError("the style picker never settled");
            return;
        }
        eng->Step(1.0f / 60);
        picker->ChooseStyle(true);
        // The chosen card pulses for a second; then the fade starts.
        for (int i = 0; i < 62; ++i) {
            eng->Step(1.0f / 60);
        }
        state.ResumeTiming();
        for (int i = 0; i < 90 && picker->GetGameObject().ActiveSelf(); ++i) {
            const double begin = ThreadMilliseconds();
            eng->Step(1.0f / 60);
            const double ms = ThreadMilliseconds() - begin;
            // The first frame of the page draws its pictures for the first time.
            if (i > 0) {
                slowest = std::max(slowest, ms);
                total += ms;
                ++frames;
            }
        }
        if (picker->GetGameObject().ActiveSelf()) {
            state.SkipWithError("the style picker did not fade out");
            return;
        }
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["mean_ms"] = frames ? total / static_cast<double>(frames) : 0;
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_StylePickerFadesOverTheDressUp)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
