#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>
#include <string>

#include "engine/render/Affine2D.h"
#include "engine/render/FontFace.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Utf8.h"

namespace {

using namespace engine;

// Body text coverage as glyphs give it: a page of real Noto Sans glyphs at 42 px, packed line after line.
Image TextCoverage() {
    Image page(1024, 512, PixelFormat::Alpha8);
    std::optional<FontLocation> location = FontLibrary().Find("Noto Sans", "en");
    if (!location) {
        return page;
    }
    FontLibrary library;
    FontFace& face = library.Open(*location);
    const std::u32string text = Utf8::Decode("The princess picks a dress, a pair of shoes and a crown for the ball. ");
    int x = 0, y = 460;
    for (size_t i = 0; y > 0; ++i) {
        const Glyph& g = face.GetGlyph(face.GlyphIndex(text[i % text.size()]), 42);
        if (x + g.advance + 4 > page.Width()) {
            x = 0;
            y -= 56;
            continue;
        }
        if (g.page >= 0) {
            const Image& atlas = face.Atlas(42).Page(g.page);
            for (int r = 0; r < g.rect.height; ++r) {
                const int ty = y + g.top - g.rect.height + r;
                if (ty >= 0 && ty < page.Height()) {
                    std::memcpy(page.Row(ty) + x + g.left, atlas.Row(g.rect.y + r) + g.rect.x, g.rect.width);
                }
            }
        }
        x += static_cast<int>(g.advance);
    }
    return page;
}

// The text mask kernel (colour times coverage over the frame) by instruction set, on a page of body text.
void BM_TextMaskKernel(benchmark::State& state) {
    const KernelSet set = static_cast<KernelSet>(state.range(0));
    if (!IsKernelSetSupported(set)) {
        state.SkipWithError("instruction set not supported");
        return;
    }
    static const Image coverage = TextCoverage();
    RenderTarget frame(1080, 1920);
    Rasterizer raster(frame, set);
    raster.Clear(Color{0.95f, 0.9f, 0.85f, 1});
    const Color ink{0.55f, 0.25f, 0.5f, 1};
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            raster.DrawMask(coverage, {0, 0, coverage.Width(), coverage.Height()},
                            Affine2D::Translation(20, 100 + i * 600.0f), ink);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 3 * coverage.Width() * coverage.Height());
}
BENCHMARK(BM_TextMaskKernel)
    ->ArgName("set")
    ->Arg(static_cast<int>(KernelSet::Scalar))
    ->Arg(static_cast<int>(KernelSet::Sse2))
    ->Arg(static_cast<int>(KernelSet::Avx2))
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
