#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/SoftShadow.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/render/scene/SceneFixture.h"

namespace {

using namespace engine;
using namespace scenetest;

// A flattened picture is rounded to 8 bits before the group's alpha scales it, where a graphic drawn directly is
// scaled first and rounded once: each rounding is off by at most half a level, so the two differ by at most one
// level per channel, plus one for the blend over the frame rounding the other way.
constexpr int kTolerance = 2;

Color32 Mix(Color32 over, Color32 under, float alpha) {
    auto ch = [alpha](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a * alpha + b * (1 - alpha))); };
    return {ch(over.r, under.r), ch(over.g, under.g), ch(over.b, under.b), 255};
}

/// The largest difference of any channel between two frames of one size.
int MaxDifference(const RenderTarget& a, const RenderTarget& b) {
    int worst = 0;
    for (int y = 0; y < a.Height(); ++y) {
        const uint8_t* p = a.Pixels().Row(y);
        const uint8_t* q = b.Pixels().Row(y);
        for (int x = 0; x < a.Width() * 4; ++x) {
            worst = std::max(worst, std::abs(p[x] - q[x]));
        }
    }
    return worst;
}

class FlattenedGroupTest : public SceneTest {
protected:
    /// A world picture under an overlay panel whose group is `group`: graphics side by side (a scaled picture, a
    /// plate casting a soft shadow, a label, a see-through square under a nested half group), none over another.
    void BuildPanel() {
        Image stripes(64, 64, PixelFormat::Rgba32);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                stripes.SetPixel(x, y,
                                 {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 120,
                                  static_cast<uint8_t>(x < 8 ? 90 : 255)});
            }
        }
        auto& texture = Eng().CreateAsset<Texture>("Stripes");
        texture.SetPixels(std::move(stripes));
        AddSprite("World", WholeSprite(SolidTexture(1080, 1920, {200, 120, 40, 255}, "World")));

        Canvas& canvas = MakeCanvas("Canvas");
        RectTransform& panel = MakeRectAt("Panel", canvas.GetTransform(), {0, 0, 1080, 1920});
        group = &panel.GetGameObject().AddComponent<CanvasGroup>();
        picture = &MakeGraphicAt("Picture", panel, {100, 1200, 301, 257});
        picture->SetSprite(&WholeSprite(texture));
        // Its shadow falls clear of it: a shadow under its image shows through it as the two fade one by one.
        plate = &MakeGraphicAt("Plate", panel, {600, 1200, 300, 150}, {40, 60, 220, 255});
        auto& shadow = plate->GetGameObject().AddComponent<SoftShadow>();
        shadow.SetBlurRadius(12);
        shadow.SetOffset({0, -200});
        label = &MakeGraphicAt<TextLabel>("Label", panel, {100, 700, 800, 200}, {250, 250, 250, 255});
        label->SetText("Pick a style");
        label->SetFontSize(64);
        RectTransform& half = MakeRectAt("Half", panel, {100, 200, 400, 300});
        half.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
        square = &MakeGraphicAt("Square", half, {0, 0, 400, 300}, {10, 220, 90, 200});
    }

    /// The frame as drawn graphic by graphic, and then through the group's picture (two frames, so the picture
    /// of an opaque group is made too).
    void DrawBothWays(RenderTarget& direct, RenderTarget& flattened) {
        group->SetFlattened(false);
        direct = Draw();
        group->SetFlattened(true);
        Draw();
        flattened = Draw();
    }

    CanvasGroup* group = nullptr;
    SpriteImage* picture = nullptr;
    SpriteImage* plate = nullptr;
    SpriteImage* square = nullptr;
    TextLabel* label = nullptr;
};

TEST_F(FlattenedGroupTest, GraphicsApartLookAsDrawnOneByOneAtEveryAlpha) {
    BuildPanel();
    for (float alpha : {1.0f, 0.7f, 0.35f, 0.05f}) {
        SCOPED_TRACE(alpha);
        group->SetAlpha(alpha);
        RenderTarget direct, flattened;
        DrawBothWays(direct, flattened);
        EXPECT_LE(MaxDifference(direct, flattened), alpha == 1 ? 0 : kTolerance);
    }
}

TEST_F(FlattenedGroupTest, AFadingGroupFadesAsOneSheet) {
    // An opaque backdrop with a square on it: drawn one by one at half alpha, the backdrop shows through the
    // square; as one picture, only what is under the group does.
    const Color32 under{0, 200, 0, 255}, back{200, 0, 0, 255}, top{0, 0, 250, 255};
    AddSprite("World", WholeSprite(SolidTexture(1080, 1920, under, "World")));
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRectAt("Panel", canvas.GetTransform(), {0, 0, 1080, 1920});
    auto& fade = panel.GetGameObject().AddComponent<CanvasGroup>();
    fade.SetAlpha(0.5f);
    auto& backdrop = panel.GetGameObject().AddComponent<SpriteImage>();
    backdrop.SetColor(back.ToColor());
    MakeGraphicAt("Top", panel, {300, 300, 200, 200}, top);

    EXPECT_TRUE(AreaIs(Draw(), {300, 300, 200, 200}, Mix(top, Mix(back, under, 0.5f), 0.5f), 1))
        << "a plain group fades graphic by graphic";
    fade.SetFlattened(true);
    const RenderTarget& frame = Draw();
    EXPECT_TRUE(AreaIs(frame, {300, 300, 200, 200}, Mix(top, under, 0.5f), 1));
    EXPECT_TRUE(AreaIs(frame, {0, 0, 300, 300}, Mix(back, under, 0.5f), 1));
    fade.SetAlpha(0.25f);
    EXPECT_TRUE(AreaIs(Draw(), {300, 300, 200, 200}, Mix(top, under, 0.25f), 1)) << "the same picture, less of it";
}

class FlattenedGroupChange;
struct ChangeCase {
    const char* name;
    std::function<void(FlattenedGroupChange& t)> change;
};
void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}
class FlattenedGroupChange : public FlattenedGroupTest, public ::testing::WithParamInterface<ChangeCase> {
public:
    SpriteImage& Picture() { return *picture; }
    SpriteImage& Plate() { return *plate; }
    SpriteImage& Square() { return *square; }
    TextLabel& Label() { return *label; }
    Sprite& NewSprite(Color32 c) { return WholeSprite(SolidTexture(32, 32, c, "Other")); }
    void AddSquare(Rect placement, Color32 c) { MakeGraphicAt("New", Panel(), placement, c); }
    RectTransform& Panel() { return *dynamic_cast<RectTransform*>(&group->GetTransform()); }
};

TEST_P(FlattenedGroupChange, ThePictureIsMadeAgainWhenWhatItShowsChanges) {
    BuildPanel();
    group->SetAlpha(0.6f);
    group->SetFlattened(true);
    RenderTarget before = Draw();
    Draw();
    GetParam().change(*this);
    const RenderTarget after = Draw();
    EXPECT_GT(MaxDifference(before, after), 3 * kTolerance) << "the change shows";
    group->SetFlattened(false);
    EXPECT_LE(MaxDifference(after, Draw()), kTolerance) << "it shows as drawn graphic by graphic";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FlattenedGroupChange,
    ::testing::Values(
        ChangeCase{"Colour",
                   [](FlattenedGroupChange& t) {
                       t.Plate().SetColor({1, 1, 0, 1});
                   }},
        ChangeCase{"Moved",
                   [](FlattenedGroupChange& t) {
                       t.Plate().GetRectTransform()->SetAnchoredPosition({620, 1100});
                   }},
        ChangeCase{"PanelMoved",
                   [](FlattenedGroupChange& t) {
                       t.Panel().SetAnchoredPosition({30, -40});
                   }},
        ChangeCase{"OtherSprite",
                   [](FlattenedGroupChange& t) {
                       t.Picture().SetSprite(&t.NewSprite({255, 255, 255, 255}));
                   }},
        ChangeCase{"TexturePixels",
                   [](FlattenedGroupChange& t) {
                       Image white(64, 64, PixelFormat::Rgba32);
                       white.Fill({255, 255, 255, 255});
                       t.Picture().GetSprite()->GetTexture()->SetPixels(std::move(white));
                   }},
        ChangeCase{"Text", [](FlattenedGroupChange& t) { t.Label().SetText("Dress up!"); }},
        ChangeCase{"InnerGroupAlpha",
                   [](FlattenedGroupChange& t) {
                       t.Square().GetTransform().Parent()->GetGameObject().GetComponent<CanvasGroup>()->SetAlpha(1);
                   }},
        ChangeCase{"Hidden", [](FlattenedGroupChange& t) { t.Square().GetGameObject().SetActive(false); }},
        ChangeCase{"Added",
                   [](FlattenedGroupChange& t) {
                       t.AddSquare({600, 200, 200, 200}, {255, 0, 255, 255});
                   }},
        ChangeCase{"ShadowColour",
                   [](FlattenedGroupChange& t) {
                       t.Plate().GetGameObject().GetComponent<SoftShadow>()->SetColor({1, 0, 0, 1});
                   }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST_F(FlattenedGroupTest, AnInnerCanvasSortingElsewhereKeepsItsPlace) {
    // The group's inner canvas sorts above another root canvas that sorts above the group's own: one picture
    // would put it below that canvas.
    const Color32 other{0, 0, 250, 255}, inner{250, 250, 0, 255};
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& panel = MakeRectAt("Panel", canvas.GetTransform(), {0, 0, 1080, 1920});
    auto& fade = panel.GetGameObject().AddComponent<CanvasGroup>();
    fade.SetFlattened(true);
    fade.SetAlpha(0.5f);
    panel.GetGameObject().AddComponent<SpriteImage>().SetColor({1, 0, 0, 1});
    RectTransform& holder = MakeRectAt("Holder", panel, {0, 0, 1080, 1920});
    auto& nested = holder.GetGameObject().AddComponent<Canvas>();
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(10);
    MakeGraphicAt("Inner", holder, {100, 100, 200, 200}, inner);
    Canvas& between = MakeCanvas("Between", Canvas::RenderMode::ScreenSpaceOverlay, 5);
    MakeGraphicAt("Other", between.GetTransform(), {100, 100, 200, 200}, other);
    Draw();
    EXPECT_TRUE(AreaIs(Draw(), {100, 100, 200, 200}, Mix(inner, other, 0.5f), 1));
}

} // namespace
