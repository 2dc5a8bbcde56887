#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/render/AtlasSheet.h"
#include "engine/render/Image.h"
#include "engine/render/PngReader.h"
#include "engine/render/SpriteOutline.h"
#include "engine/render/Texture.h"

// What a page costs the frame that first draws it: the PNG decode and the premultiplication, as the art
// library does them (a page of shared small pictures, and a full-screen background on a page of its own).
namespace {

using namespace engine;

void DecodePage(benchmark::State& state, const std::string& page) {
    const std::string path = std::string(GLIMMORA_ASSET_DIR) + "/art/1x/" + page;
    const PngReader::Size size = PngReader::ReadSize(path);
    Engine engine;
    Texture& texture = engine.CreateAsset<Texture>(page);
    texture.SetPixelSource(size.width, size.height, [&] { return PngReader::ReadFile(path); });
    for (auto _ : state) {
        benchmark::DoNotOptimize(texture.PremultipliedPixels().Data());
        texture.Release();
    }
    state.SetBytesProcessed(state.iterations() * int64_t{size.width} * size.height * 4);
    state.SetLabel(std::to_string(size.width) + "x" + std::to_string(size.height));
}

// The first page of the worn pictures that several share (the larger ones have pages of their own).
std::string SharedItemsPage() {
    const std::string sidecar = std::string(GLIMMORA_ASSET_DIR) + "/art/1x/figure/items.atlas.json";
    const std::vector<uint8_t> bytes = Files::ReadAllBytes(sidecar);
    const AtlasSheet sheet = AtlasSheet::Parse(std::string(bytes.begin(), bytes.end()), sidecar);
    std::vector<int> users(sheet.pages.size());
    for (const AtlasSpriteInfo& sprite : sheet.sprites) {
        ++users[static_cast<size_t>(sprite.page)];
    }
    for (size_t p = 0; p < users.size(); ++p) {
        if (users[p] > 1) {
            return "figure/" + sheet.pages[p];
        }
    }
    return "figure/" + sheet.pages.at(0);
}

void BM_DecodeSharedPage(benchmark::State& state) {
    DecodePage(state, SharedItemsPage());
}
void BM_DecodeBackgroundPage(benchmark::State& state) {
    DecodePage(state, "story/town_0.png");
}

// The outline a worn dress's collider is traced from, the frame after it is first worn.
void BM_TraceWornDressOutline(benchmark::State& state) {
    const std::string sidecar = std::string(GLIMMORA_ASSET_DIR) + "/art/1x/figure/items.atlas.json";
    const std::vector<uint8_t> bytes = Files::ReadAllBytes(sidecar);
    const AtlasSheet sheet = AtlasSheet::Parse(std::string(bytes.begin(), bytes.end()), sidecar);
    const AtlasSpriteInfo* dress = nullptr;
    for (const AtlasSpriteInfo& sprite : sheet.sprites) {
        if (sprite.name == "figure/items/Dress_1") {
            dress = &sprite;
        }
    }
    if (!dress) {
        state.SkipWithError("no Dress_1 in the worn pictures");
        return;
    }
    const Image page = PngReader::ReadFile(std::string(GLIMMORA_ASSET_DIR) + "/art/1x/figure/" +
                                           sheet.pages.at(static_cast<size_t>(dress->page)));
    size_t points = 0;
    for (auto _ : state) {
        const auto loops = SpriteOutline::Trace(page, dress->rect);
        points = loops.empty() ? 0 : loops.front().size();
        benchmark::DoNotOptimize(loops.data());
    }
    state.SetLabel(std::to_string(dress->rect.width) + "x" + std::to_string(dress->rect.height) + ", " +
                   std::to_string(points) + " points");
}

BENCHMARK(BM_DecodeSharedPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraceWornDressOutline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeBackgroundPage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
