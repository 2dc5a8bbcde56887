#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/SoftShadow.h"
#include "engine/ui/SpriteMask.h"
#include "tests/engine/render/scene/SceneFixture.h"

namespace {

using namespace engine;
using namespace scenetest;

Color32 Mix(Color32 over, Color32 under, float alpha) {
    auto ch = [alpha](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a * alpha + b * (1 - alpha))); };
    return {ch(over.r, under.r), ch(over.g, under.g), ch(over.b, under.b), 255};
}

class MaskAndShadowTest : public SceneTest {
protected:
    // Opaque on the left half, half covered on the right half's bottom, clear on its top.
    Sprite& MaskSprite() {
        Image image(100, 100, PixelFormat::Rgba32);
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                const uint8_t a = x < 50 ? 255 : y < 50 ? 128 : 0;
                image.SetPixel(x, y, {0, 255, 0, a});
            }
        }
        auto& texture = Eng().CreateAsset<Texture>("MaskArt");
        texture.SetPixels(std::move(image));
        return WholeSprite(texture);
    }
};

TEST_F(MaskAndShadowTest, SpriteMaskClipsChildrenToItsPicturesAlpha) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& maskImage = MakeGraphicAt("Mask", canvas.GetTransform(), {100, 100, 100, 100});
    maskImage.SetSprite(&MaskSprite());
    auto& mask = maskImage.GetGameObject().AddComponent<SpriteMask>();
    mask.SetShowMaskGraphic(false);
    MakeGraphicAt("Photo", maskImage.GetTransform(), {-50, -50, 300, 300}, kRed);
    // A sibling outside the mask's subtree is not clipped.
    MakeGraphicAt("Other", canvas.GetTransform(), {400, 100, 20, 20}, kBlue);

    const RenderTarget& frame = Draw();
    EXPECT_TRUE(AreaIs(frame, {100, 100, 50, 100}, kRed)) << "the opaque half shows the child";
    EXPECT_TRUE(AreaIs(frame, {150, 150, 50, 50}, kBackground)) << "the clear quarter hides it";
    EXPECT_TRUE(AreaIs(frame, {150, 100, 50, 50}, Mix(kRed, kBackground, 128 / 255.0f), 1)) << "half alpha, half red";
    EXPECT_TRUE(AreaIs(frame, {60, 60, 40, 200}, kBackground)) << "nothing outside the mask's rectangle";
    EXPECT_TRUE(AreaIs(frame, {400, 100, 20, 20}, kBlue));

    // Shown, the mask's own picture draws under its children.
    mask.SetShowMaskGraphic(true);
    Draw();
    EXPECT_EQ(Pixel(175, 175), kBackground);
    EXPECT_EQ(Pixel(120, 120), kRed);

    // A mask inside a mask: the inner one clips within the outer one.
    auto& inner = MakeGraphicAt("Inner", maskImage.GetTransform(), {25, 0, 100, 100});
    inner.SetSprite(maskImage.GetSprite());
    inner.GetGameObject().AddComponent<SpriteMask>().SetShowMaskGraphic(false);
    MakeGraphicAt("Deep", inner.GetTransform(), {0, 0, 100, 100}, kBlue);
    Draw();
    EXPECT_EQ(Pixel(130, 160), kBlue) << "inside both opaque halves";
    EXPECT_EQ(Pixel(115, 160), kRed) << "outside the inner mask";
    EXPECT_NE(Pixel(160, 160), kBlue) << "the outer mask's clear quarter";
}

TEST_F(MaskAndShadowTest, SoftShadowIsTheImagesAlphaMovedAndBlurred) {
    Canvas& canvas = MakeCanvas("Canvas");
    auto& panel = MakeGraphicAt("Panel", canvas.GetTransform(), {300, 300, 200, 100});
    panel.SetSprite(&WholeSprite(SolidTexture(40, 40, kWhite)));
    auto& shadow = panel.GetGameObject().AddComponent<SoftShadow>();
    shadow.SetColor({0, 0, 0, 0.5f});
    shadow.SetOffset({0, -12});
    shadow.SetBlurRadius(0);

    // Without blur: exactly the panel's rectangle 12 pixels down, at half black.
    const RenderTarget& hard = Draw();
    const Color32 half = Mix({0, 0, 0, 255}, kBackground, 0.5f);
    EXPECT_TRUE(AreaIs(hard, {300, 288, 200, 12}, half, 1));
    EXPECT_TRUE(AreaIs(hard, {300, 300, 200, 100}, kWhite)) << "the panel lies over its shadow";
    EXPECT_TRUE(AreaIs(hard, {300, 270, 200, 18}, kBackground));

    // A plain rectangle of colour casts the same shadow.
    panel.SetSprite(nullptr);
    EXPECT_TRUE(AreaIs(Draw(), {300, 288, 200, 12}, half, 1));
    panel.SetSprite(&WholeSprite(SolidTexture(40, 40, kWhite)));

    // Blurred: darkest under the middle, fading out past the edge, nothing far away.
    shadow.SetBlurRadius(12);
    const RenderTarget& soft = Draw();
    const int under = soft.GetPixel(400, 294).r, edge = soft.GetPixel(400, 284).r, far = soft.GetPixel(400, 250).r;
    EXPECT_LT(under, kBackground.r);
    EXPECT_LT(under, edge) << "darker under the panel than at the fading edge";
    EXPECT_LT(edge, kBackground.r);
    EXPECT_EQ(far, kBackground.r);
    EXPECT_LT(soft.GetPixel(296, 350).r, kBackground.r) << "the blur reaches past the sides";
    EXPECT_EQ(soft.GetPixel(250, 350), kBackground);
    EXPECT_TRUE(AreaIs(soft, {300, 300, 200, 100}, kWhite));

    // A fraction of a pixel off (a scrolling list), the shadow stays as made at the whole pixel.
    const Image before = soft.ReadPixels(RectInt{250, 230, 300, 200});
    panel.GetRectTransform()->SetAnchoredPosition({300.4f, 300.3f});
    const Image after = Draw().ReadPixels(RectInt{250, 230, 300, 200});
    EXPECT_TRUE(before == after);
}

TEST_F(MaskAndShadowTest, SoftShadowShowsThroughTheImagesSeeThroughParts) {
    // A panel with clear 8 x 8 corners: its shadow shows in them, and everywhere outside the panel.
    Image art(40, 40, PixelFormat::Rgba32);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool corner = (x < 8 || x >= 32) && (y < 8 || y >= 32);
            art.SetPixel(x, y, corner ? Color32{0, 0, 0, 0} : kWhite);
        }
    }
    auto& texture = Eng().CreateAsset<Texture>("Rounded");
    texture.SetPixels(std::move(art));
    Sprite& sprite = WholeSprite(texture);
    sprite.SetBorder({10, 10, 10, 10});
    Canvas& canvas = MakeCanvas("Canvas");
    auto& panel = MakeGraphicAt("Panel", canvas.GetTransform(), {300, 300, 200, 100});
    panel.SetSprite(&sprite);
    panel.SetType(ImageType::Sliced);
    auto& shadow = panel.GetGameObject().AddComponent<SoftShadow>();
    shadow.SetColor({0, 0, 0, 0.5f});
    shadow.SetOffset({6, -6});
    shadow.SetBlurRadius(0);
    const Color32 half = Mix({0, 0, 0, 255}, kBackground, 0.5f);
    const RenderTarget& frame = Draw();
    EXPECT_TRUE(AreaIs(frame, {493, 302, 5, 6}, half, 1)) << "in the clear lower-right corner";
    EXPECT_TRUE(AreaIs(frame, {500, 302, 6, 84}, half, 1)) << "right of the panel";
    EXPECT_TRUE(AreaIs(frame, {314, 294, 178, 6}, half, 1)) << "below the panel";
    EXPECT_TRUE(AreaIs(frame, {308, 300, 184, 100}, kWhite)) << "the panel over its shadow";
    EXPECT_TRUE(AreaIs(frame, {300, 392, 8, 8}, kBackground)) << "the upper-left corner: no shadow reaches it";

    // Faded, the panel shows its shadow through: all of it is drawn then.
    panel.SetColor({1, 1, 1, 0.5f});
    const RenderTarget& faded = Draw();
    EXPECT_TRUE(AreaIs(faded, {320, 310, 160, 80}, Mix(kWhite, half, 0.5f), 1));
}

} // namespace
