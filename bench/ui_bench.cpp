/*
 * Times two parts of the UI renderer with Google Benchmark: the text mask fill on its own and a
 * whole home-like screen. The first packs glyphs into one coverage page, which a Rasterizer then
 * draws three times a pass with the instruction set under test. The second builds a scene from
 * generated textures, sliced sprites, shadows and labels, steps the engine once and times repeated
 * RenderFrame calls. Setup comes before the timed loops, so glyph lookup and scene building stay
 * out of the figures.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Affine2D.h"
#include "engine/render/FontFace.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SoftShadow.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"

namespace {

using namespace engine;

// Body text coverage as glyphs give it: a page of real Noto Sans glyphs at 42 px, packed line after line.
Image TextCoverage() {
    Image page(1024, 512, PixelFormat::Alpha8);
    std::optional<FontLocation> location = FontLibrary().Find("Noto Sans", "en");
    // Without the font the page goes back with no glyphs on it, and the benchmark still runs over
    // the same 1024 x 512 area.
    if (!location) {
        return page;
    }
    FontLibrary library;
    FontFace& face = library.Open(*location);
    const std::u32string text = Utf8::Decode("The princess picks a dress, a pair of shoes and a crown for the ball. ");
    int x = 0, y = 460;
    // Baselines step down by 56 from 460 to 12, nine lines; the next value, -44, ends the loop.
    // The text index wraps, so the sentence repeats until the page is full.
    for (size_t i = 0; y > 0; ++i) {
        const Glyph& g = face.GetGlyph(face.GlyphIndex(text[i % text.size()]), 42);
        // A glyph that would end within 4 px of the right edge starts a new line. The loop still
        // advances i, so that character is left out rather than drawn on the next line.
        if (x + g.advance + 4 > page.Width()) {
            x = 0;
            y -= 56;
            continue;
        }
        // A glyph with no atlas page copies nothing, yet its advance below still moves x.
        if (g.page >= 0) {
            const Image& atlas = face.Atlas(42).Page(g.page);
            for (int r = 0; r < g.rect.height; ++r) {
                // Rows run upward from the glyph's lower edge: with y 460, top 30 and height 40, r
                // = 0 lands on row 450 and the last on 489.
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
    // Static, so the first supported run builds the page and later runs reuse it.
    static const Image coverage = TextCoverage();
    RenderTarget frame(1080, 1920);
    Rasterizer raster(frame, set);
    raster.Clear(Color{0.95f, 0.9f, 0.85f, 1});
    const Color ink{0.55f, 0.25f, 0.5f, 1};
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            // The copies start at y 100, 700 and 1300 and are 512 high, and x runs from 20 to
            // 1044, so all three lie wholly inside the 1080 x 1920 frame.
            raster.DrawMask(coverage, {0, 0, coverage.Width(), coverage.Height()},
                            Affine2D::Translation(20, 100 + i * 600.0f), ink);
        }
        // Makes the compiler treat the pixels as read, so the drawing cannot be optimised away.
        benchmark::ClobberMemory();
    }
    // Items are mask pixels, covered or not: 3 x 1024 x 512 = 1,572,864 a pass.
    state.SetItemsProcessed(state.iterations() * 3 * coverage.Width() * coverage.Height());
}
BENCHMARK(BM_TextMaskKernel)
    ->ArgName("set")
    ->Arg(static_cast<int>(KernelSet::Scalar))
    ->Arg(static_cast<int>(KernelSet::Sse2))
    ->Arg(static_cast<int>(KernelSet::Avx2))
    ->Unit(benchmark::kMicrosecond);

// ---- A home-like screen ---------------------------------------------------------------------------------

// A rounded panel in the look's colours: cream fill, a 6 px plum outline, 40 px corners, anti-aliased.
Texture& PanelTexture(Engine& eng, const char* name, Color32 fill, Color32 line) {
    constexpr int kSize = 120;
    constexpr float kRadius = 40, kLine = 6;
    Image img(kSize, kSize, PixelFormat::Rgba32);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Clamping into the 40..80 square finds the nearest corner centre. Along a straight
            // side one difference is 0, so the same formula gives the distance to that side.
            const float cx = std::clamp(px, kRadius, kSize - kRadius), cy = std::clamp(py, kRadius, kSize - kRadius);
            const float d = kRadius - std::hypot(px - cx, py - cy); // inside distance from the edge
            const float cover = std::clamp(d + 0.5f, 0.0f, 1.0f);
            // At mid height x = 5 has d = 5.5 and inner 0, the outline colour, while x = 6 has d =
            // 6.5 and inner 1, the fill. The corner pixel has d near -15.9, so its cover is 0.
            const float inner = std::clamp(d - kLine + 0.5f, 0.0f, 1.0f);
            auto ch = [&](uint8_t a, uint8_t b) {
                return static_cast<uint8_t>(std::lround(a * inner + b * (1 - inner)));
            };
            img.SetPixel(x, y,
                         {ch(fill.r, line.r), ch(fill.g, line.g), ch(fill.b, line.b),
                          static_cast<uint8_t>(std::lround(cover * 255))});
        }
    }
    auto& texture = eng.CreateAsset<Texture>(name);
    texture.SetPixels(std::move(img));
    return texture;
}

// Draws a disc of radius 44 with a one-pixel soft edge. Red falls by 7 a variant, from 200 to 67
// at variant 19; past 28 it would drop below 0 and no longer fit the byte.
Texture& IconTexture(Engine& eng, int variant) {
    constexpr int kSize = 96;
    Image img(kSize, kSize, PixelFormat::Rgba32);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float d = 44 - std::hypot(x + 0.5f - 48, y + 0.5f - 48);
            img.SetPixel(x, y,
                         {static_cast<uint8_t>(200 - variant * 7), static_cast<uint8_t>(80 + x), 160,
                          static_cast<uint8_t>(std::lround(std::clamp(d + 0.5f, 0.0f, 1.0f) * 255))});
        }
    }
    auto& texture = eng.CreateAsset<Texture>("Icon" + std::to_string(variant));
    texture.SetPixels(std::move(img));
    return texture;
}

// With the anchors and pivot all at 0,0, the size delta is the real size and the anchored position
// is the offset between the two minimum corners, so r reads as a plain rectangle in the parent.
RectTransform& Place(const std::string& name, Transform& parent, Rect r) {
    GameObject& go = GameObject::CreateWith<RectTransform>(name, &parent);
    auto& rt = dynamic_cast<RectTransform&>(go.GetTransform());
    rt.SetAnchorMin({0, 0});
    rt.SetAnchorMax({0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(r.size());
    rt.SetAnchoredPosition(r.min());
    return rt;
}

// 40 sliced panels and buttons (the panels with soft shadows), 30 outlined labels and 20 icons on a 1080 x 1920
// frame, drawn as the render phase draws it.
void BM_HomeScreen(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine eng;
    SceneRenderer& renderer = eng.GetService<SceneRenderer>();
    renderer.SetAutoRender(false);
    GameObject& root = GameObject::CreateWith<RectTransform>("Canvas");
    root.AddComponent<Canvas>();
    Sprite& panel =
        Sprite::Create(PanelTexture(eng, "Panel", {255, 246, 238, 255}, {140, 63, 126, 255}), {0, 0, 120, 120});
    // Borders of 48 hold the whole 40 px corner curve, which leaves the middle 24 px to stretch.
    panel.SetBorder({48, 48, 48, 48});
    Sprite& button =
        Sprite::Create(PanelTexture(eng, "Button", {242, 123, 166, 255}, {140, 63, 126, 255}), {0, 0, 120, 120});
    button.SetBorder({48, 48, 48, 48});
    for (int i = 0; i < 40; ++i) {
        const bool isPanel = i < 8;
        // Buttons take a three-column grid by index: i = 10 is column 1, row 3, so x 390 and y
        // 540. Indices 0 to 7 are panels, so buttons begin at cell 8.
        const Rect r = isPanel ? Rect{40.0f, 60.0f + i * 230, 1000, 200}
                               : Rect{60.0f + (i % 3) * 330, 120.0f + (i / 3) * 140, 300, 110};
        auto& image = Place("Piece", root.GetTransform(), r).GetGameObject().AddComponent<SpriteImage>();
        image.SetSprite(isPanel ? &panel : &button);
        image.SetType(ImageType::Sliced);
        if (isPanel) {
            auto& shadow = image.GetGameObject().AddComponent<SoftShadow>();
            shadow.SetColor({140 / 255.0f, 63 / 255.0f, 126 / 255.0f, 0.2f});
            shadow.SetOffset({0, -12});
        }
    }
    for (int i = 0; i < 20; ++i) {
        auto& icon = Place("Icon", root.GetTransform(), {80.0f + (i % 5) * 200, 1300.0f + (i / 5) * 130, 96, 96})
                         .GetGameObject()
                         .AddComponent<SpriteImage>();
        icon.SetSprite(&Sprite::Create(IconTexture(eng, i), {0, 0, 96, 96}));
        icon.SetPreserveAspect(true);
    }
    const char* words[] = {"Play", "Shop", "Wardrobe", "Daily gift", "Settings", "Story"};
    for (int i = 0; i < 30; ++i) {
        // The button grid moved in by 10 and 5, which centres a 280 x 100 label in a 300 x 110
        // cell.
        auto& label = Place("Label", root.GetTransform(), {70.0f + (i % 3) * 330, 125.0f + (i / 3) * 140, 280, 100})
                          .GetGameObject()
                          .AddComponent<TextLabel>();
        label.SetText(words[i % 6]);
        label.SetFontName("Font_EN");
        label.SetFontSize(54);
        label.SetAlignment(Alignment::Center);
        label.SetColor(Color::white());
        label.SetOutline(4, {140 / 255.0f, 63 / 255.0f, 126 / 255.0f, 1});
    }
    eng.Step();
    renderer.RenderFrame(); // glyphs, outlines and shadows made once
    for (auto _ : state) {
        renderer.RenderFrame();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HomeScreen)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
