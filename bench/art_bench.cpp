#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Image.h"
#include "engine/render/PngReader.h"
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

void BM_DecodeSharedPage(benchmark::State& state) {
    DecodePage(state, "figure/items_0.png");
}
void BM_DecodeBackgroundPage(benchmark::State& state) {
    DecodePage(state, "story/town_0.png");
}

BENCHMARK(BM_DecodeSharedPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeBackgroundPage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
