#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateSystem.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;

RectTransform& MakeRect(const std::string& name, Transform& parent, Vector2 size) {
    auto& rt = static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, &parent).GetTransform());
    rt.SetSizeDelta(size);
    return rt;
}

// A screen of 300 interface elements as a shop or settings page has them: ten panels, each a column of four
// rows; a row holds three icons and three labels sized to their text.
struct Screen300 {
    Engine eng;
    RectTransform* canvasRect = nullptr;
    std::vector<TextLabel*> labels;
    int elements = 0;

    Screen300() {
        Log::SetConsoleEnabled(false);
        eng.GetService<SceneRenderer>().SetAutoRender(false); // real text measurement, no drawing
        GameObject& root = GameObject::CreateWith<RectTransform>("Canvas");
        root.AddComponent<Canvas>();
        canvasRect = RectTransform::Of(root);
        for (int p = 0; p < 10; ++p) {
            RectTransform& panel = MakeRect("Panel", *canvasRect, {1000, 180});
            panel.SetAnchoredPosition({0, 900.0f - p * 190});
            panel.GetGameObject().AddComponent<SpriteImage>();
            RectTransform& list = MakeRect("List", panel, {1000, 180});
            auto& column = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
            column.SetSpacing(4);
            column.SetControlChildHeight(true);
            elements += 2;
            for (int r = 0; r < 4; ++r) {
                RectTransform& row = MakeRect("Row", list, {1000, 40});
                auto& group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
                group.SetSpacing(8);
                group.SetControlChildWidth(true);
                ++elements;
                for (int c = 0; c < 3; ++c) {
                    RectTransform& icon = MakeRect("Icon", row, {40, 40});
                    icon.GetGameObject().AddComponent<SpriteImage>();
                    RectTransform& text = MakeRect("Label", row, {100, 40});
                    auto& label = text.GetGameObject().AddComponent<TextLabel>();
                    label.SetFontSize(28);
                    label.SetText("Item " + std::to_string(p * 100 + r * 10 + c));
                    text.GetGameObject().AddComponent<ContentSizeFitter>().SetVerticalFit(
                        ContentSizeFitter::FitMode::PreferredSize);
                    labels.push_back(&label);
                    elements += 2;
                }
            }
        }
        eng.RunFrames(3); // laid out; nothing is dirty any more
    }
};

void Report(benchmark::State& state, const Screen300& screen) {
    state.counters["elements"] = screen.elements;
    state.counters["rebuilt_roots"] = static_cast<double>(CanvasUpdateSystem::Current().LastRebuildCount());
}

// The canvas pass of a frame in which nothing changed.
void BM_LayoutPassUnchanged300(benchmark::State& state) {
    Screen300 screen;
    CanvasUpdateSystem& system = CanvasUpdateSystem::Current();
    for (auto _ : state) {
        system.UpdateCanvases();
    }
    Report(state, screen);
}
BENCHMARK(BM_LayoutPassUnchanged300)->Unit(benchmark::kMicrosecond);

// The canvas pass of a frame in which one label's text changed (a counter ticking), the change included.
void BM_LayoutPassOneTextChanged300(benchmark::State& state) {
    Screen300 screen;
    CanvasUpdateSystem& system = CanvasUpdateSystem::Current();
    const std::string texts[2] = {"1 250", "13 700 coins"};
    size_t i = 0;
    for (auto _ : state) {
        screen.labels[(i / 2) % screen.labels.size()]->SetText(texts[i % 2]);
        ++i;
        system.UpdateCanvases();
    }
    Report(state, screen);
}
BENCHMARK(BM_LayoutPassOneTextChanged300)->Unit(benchmark::kMicrosecond);

// For scale: rebuilding the whole screen's layout, as every frame did before layouts were marked dirty.
void BM_LayoutFullRebuild300(benchmark::State& state) {
    Screen300 screen;
    for (auto _ : state) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(*screen.canvasRect);
    }
    Report(state, screen);
}
BENCHMARK(BM_LayoutFullRebuild300)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
