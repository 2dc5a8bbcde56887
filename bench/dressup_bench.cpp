#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/dressup/DressUpScene.h"
#include "engine/anim/PageBook.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/RectTransform.h"
#include "framework/variables/BooleanVariable.h"
#include "framework/variables/IntegerVariable.h"
#include "framework/variables/ShortDoubleVariable.h"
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
    const bool curl = state.range(0) != 0;
    const bool starts = state.range(0) == 2;
    for (auto _ : state) {
        if (starts && book.IsTurning()) {
            // Only the frame that starts the turn counts: the one that takes the pictures of its pages.
            state.PauseTiming();
            book.CompleteTurn();
            eng.Step();
            state.ResumeTiming();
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
// Argument 0: the drag alone; 1: the drag during a page curl; 2: the frame a curl starts in.
BENCHMARK(BM_ClothesPanelDragDuringPageCurl)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
