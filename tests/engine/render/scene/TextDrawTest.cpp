/*
 * These tests draw real text and check both the pixels and the layout behind them. MakeLabel
 * builds labels on a shared canvas, Draw renders a frame, and InkBox finds where glyphs left
 * pixels, while LabelRenderer supplies the glyphs, faces and drawn sizes to compare. Further tests
 * cover measuring through TextMetrics and how font names choose a face.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/render/FontAsset.h"
#include "engine/render/FontFace.h"
#include "engine/render/LabelRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextMetrics.h"
#include "tests/engine/render/scene/SceneFixture.h"

namespace {

using namespace engine;
using namespace scenetest;

/// Box around the pixels of `area` that differ from the background; empty when there are none.
RectInt InkBox(const RenderTarget& frame, const RectInt& area, int* count = nullptr) {
    // The box starts inside out, so the first inked pixel sets every side. The upper sides store x
    // + 1 and y + 1, so a single pixel at (5, 7) gives {5, 7, 1, 1}.
    int x0 = area.xMax(), y0 = area.yMax(), x1 = area.x, y1 = area.y, n = 0;
    for (int y = area.y; y < area.yMax(); ++y) {
        for (int x = area.x; x < area.xMax(); ++x) {
            if (frame.GetPixel(x, y) != kBackground) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
                ++n;
            }
        }
    }
    if (count) {
        *count = n;
    }
    return n ? RectInt{x0, y0, x1 - x0, y1 - y0} : RectInt{};
}

class TextDrawTest : public SceneTest {
protected:
    TextLabel& MakeLabel(const std::string& text, Rect placement, const std::string& font = "Font_EN") {
        // The canvas is made with the first label and reused by later ones, so canvas_ is null
        // until then.
        if (!canvas_) {
            canvas_ = &MakeCanvas("Canvas");
        }
        TextLabel& label = MakeGraphicAt<TextLabel>("Label", canvas_->GetTransform(), placement);
        label.SetText(text);
        label.SetFontName(font);
        // Size tests rely on this 48, both in their own TextSettings and as the size before
        // auto-sizing.
        label.SetFontSize(48);
        return label;
    }
    Canvas* canvas_ = nullptr;
};

// One font name, a text in its language and the face index that FaceFor must report for it.
struct LanguageCase {
    const char* font;
    const char* text;
    int faceIndex;
};
// GoogleTest finds this by overload and prints the font name in failures instead of raw bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.font;
}
class LabelLanguages : public TextDrawTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LabelLanguages, EveryCharacterHasAGlyphAndInkLandsInsideTheRectangle) {
    const LanguageCase& c = GetParam();
    const Rect placement{100, 1000, 880, 200};
    TextLabel& label = MakeLabel(c.text, placement, c.font);
    int ink = 0;
    // The whole frame is scanned, not just the placement, so ink that strays outside the label is
    // caught.
    const RectInt box = InkBox(Draw(), {0, 0, 1080, 1920}, &ink);

    const TextBlock& block = LabelRenderer::Current().Layout(label);
    EXPECT_TRUE(block.MissingCharacters().empty()) << "missing glyphs in " << c.font;
    size_t visible = 0;
    // Characters are counted after decoding, not as bytes, and spaces have no glyph: "Dress up the
    // princess!" has 22 characters and 19 glyphs.
    for (char32_t ch : Utf8::Decode(c.text)) {
        visible += ch != U' ';
    }
    EXPECT_EQ(block.Glyphs().size(), visible);
    EXPECT_EQ(LabelRenderer::Current().FaceFor(c.font).FaceIndex(), c.faceIndex);
    EXPECT_GT(ink, 300) << "the glyphs leave ink";
    EXPECT_TRUE(RectInt::FromRect(placement).Contains(box)) << "ink outside the label's rectangle";
}

// The font name becomes the test name, so each case needs a different font, spelled with letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fonts, LabelLanguages,
    ::testing::Values(
        LanguageCase{"Font_EN", "Dress up the princess!", 0},
        LanguageCase{"Font_KO", "\uacf5\uc8fc\ub2d8\uc744 \uafb8\uba70 \ubcf4\uc138\uc694", 1},
        LanguageCase{"Font_VI", "Trang \u0111i\u1ec3m cho c\u00f4ng ch\u00faa", 0},
        LanguageCase{"Font_RU",
                     "\u041d\u0430\u0440\u044f\u0434\u0438 \u043f\u0440\u0438\u043d\u0446\u0435\u0441\u0441\u0443", 0},
        LanguageCase{"Font_ZH", "\u7ed9\u516c\u4e3b\u6253\u626e", 2},
        LanguageCase{"Font_BR", "Vista a princesa: a\u00e7\u00e3o!", 0}),
    [](const auto& info) { return std::string(info.param.font); });

TEST_F(TextDrawTest, AlignmentPlacesTheInkAndRichTextTagsColourWithoutShowing) {
    TextLabel& label = MakeLabel("Shop", {100, 1000, 880, 200});
    label.SetAlignment(Alignment::TopLeft);
    const RectInt left = InkBox(Draw(), {100, 1000, 880, 200});
    label.SetAlignment(Alignment::BottomRight);
    const RectInt right = InkBox(Draw(), {100, 1000, 880, 200});
    label.SetAlignment(Alignment::Center);
    const RectInt centre = InkBox(Draw(), {100, 1000, 880, 200});
    // The rectangle spans x 100 to 980 and y 1000 to 1200, with y growing upwards, so top-left ink
    // starts near x = 100 and ends near y = 1200.
    EXPECT_LT(left.x, 110);
    EXPECT_GT(left.yMax(), 1180);
    EXPECT_GT(right.xMax(), 970);
    EXPECT_LT(right.y, 1030);
    EXPECT_NEAR(centre.x + centre.width / 2.0, 540, 4);
    // The vertical tolerance is wider because the ink of "Shop" is not even about its line: the p
    // hangs below the baseline.
    EXPECT_NEAR(centre.y + centre.height / 2.0, 1100, 12);

    label.SetText("<color=#FF0000>Shop</color>");
    // The label itself is white, so pure red can only come from the tag. The visible word is
    // unchanged and still centred, so the earlier box is where to look.
    label.SetColor({1, 1, 1, 1});
    Draw();
    EXPECT_EQ(LabelRenderer::Current().Layout(label).Glyphs().size(), 4u) << "tags are not drawn";
    bool red = false;
    for (int y = centre.y; y < centre.yMax() && !red; ++y) {
        for (int x = centre.x; x < centre.xMax() && !red; ++x) {
            red = Pixel(x, y) == Color32(255, 0, 0, 255);
        }
    }
    EXPECT_TRUE(red);
}

TEST_F(TextDrawTest, AFadingLabelKeepsItsLayoutAndBlendsWithItsGroup) {
    TextLabel& label = MakeLabel("Fade", {100, 1000, 880, 200});
    label.SetAlignment(Alignment::Center);
    Draw();
    const TextBlock* before = &LabelRenderer::Current().Layout(label);
    // The count is saved as well as the address, because a block rebuilt in place would keep its
    // address.
    const size_t glyphs = before->Glyphs().size();
    label.SetColor({1, 1, 1, 0});
    EXPECT_TRUE(AreaIs(Draw(), {100, 1000, 880, 200}, kBackground));
    // The same address shows that a colour change, even to alpha 0, reuses the cached layout.
    EXPECT_EQ(&LabelRenderer::Current().Layout(label), before);
    EXPECT_EQ(LabelRenderer::Current().Layout(label).Glyphs().size(), glyphs);
}

TEST_F(TextDrawTest, LayoutsMeasureRealGlyphWidths) {
    TextLabel& narrow = MakeLabel("iiiiiiii", {0, 0, 100, 100});
    TextLabel& wide = MakeLabel("WWWWWWWW", {0, 200, 100, 100});
    // The estimate gives both the same width; real glyphs do not.
    EXPECT_EQ(TextMetrics::Estimate(narrow, 1e9f).x, TextMetrics::Estimate(wide, 1e9f).x);
    EXPECT_GT(wide.PreferredWidth(), 2.5f * narrow.PreferredWidth());
    TextSettings settings;
    settings.fontSize = 48;
    // The label's preferred width must be what TextLayout gives for the same face, text and size,
    // with no estimate in between.
    EXPECT_FLOAT_EQ(wide.PreferredWidth(),
                    TextLayout::PreferredSize(LabelRenderer::Current().FaceFor("Font_EN"), "WWWWWWWW", settings).x);

    // A fitter sizes the label to its text in the same frame, and wrapping at a narrow width adds lines.
    auto& fitter = wide.GetGameObject().AddComponent<ContentSizeFitter>();
    fitter.SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    // The rebuild is run by hand because nothing is drawn in this test.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*wide.GetRectTransform());
    EXPECT_FLOAT_EQ(wide.GetRectTransform()->GetRect().width, wide.PreferredWidth());

    TextLabel& words = MakeLabel("one two three four five six", {0, 400, 120, 100});
    // A width of 1e9 never forces a wrap, so this is the height of one line. At 120 wide the words
    // must take more than three times that.
    const float oneLine = TextMetrics::Current().Measure(words, 1e9f).y;
    EXPECT_GT(words.PreferredHeight(), 3 * oneLine);
    EXPECT_LE(TextMetrics::Current().Measure(words, 120).x, 120);
}

TEST_F(TextDrawTest, FontNamesMapToTheGamesFaces) {
    EXPECT_EQ(LabelRenderer::FamilyForFontName("Font_KO").family, "Noto Sans CJK KR");
    EXPECT_EQ(LabelRenderer::FamilyForFontName("Font_ZH").family, "Noto Sans CJK SC");
    // The empty name and unknown names fall back to the same family as the Latin and Cyrillic
    // fonts.
    for (const char* name : {"Font_EN", "Font_VI", "Font_RU", "Font_BR", "", "Something"}) {
        EXPECT_EQ(LabelRenderer::FamilyForFontName(name).family, "Noto Sans") << name;
    }
    // Comparing addresses shows that names with the same family share one face object, while
    // Korean and Chinese get separate ones.
    EXPECT_EQ(&LabelRenderer::Current().FaceFor("Font_EN"), &LabelRenderer::Current().FaceFor(""));
    EXPECT_NE(&LabelRenderer::Current().FaceFor("Font_KO"), &LabelRenderer::Current().FaceFor("Font_ZH"));

    // A registered font asset of that name wins over the built-in names.
    Eng().RegisterAsset<FontAsset>("Font_Title", [](FontAsset& font) {
        font.SetFamily("Noto Sans CJK SC");
        font.SetLanguage("zh-cn");
    });
    // Index 2 is also what Font_ZH gives. An unknown name would have fallen back to Noto Sans,
    // whose index is 0 in the cases above.
    EXPECT_EQ(LabelRenderer::Current().FaceFor("Font_Title").FaceIndex(), 2);
}

TEST_F(TextDrawTest, LabelOutlineShadowAndAutoSizeReachTheDrawing) {
    TextLabel& label = MakeLabel("Wardrobe", {100, 100, 400, 100});
    label.SetColor(Color::white());
    int plainInk = 0;
    // The area reaches well past the label's rectangle, so outline and shadow pixels outside it
    // are counted too.
    InkBox(Draw(), {0, 0, 700, 400}, &plainInk);

    label.SetOutline(4, Color::red());
    label.SetShadow({0, -6}, Color::blue());
    const RenderTarget& frame = Draw();
    int red = 0, blue = 0, inked = 0;
    InkBox(frame, {0, 0, 700, 400}, &inked);
    for (int y = 50; y < 250; ++y) {
        for (int x = 90; x < 520; ++x) {
            // Only exact red and blue count; blended edge pixels do not, so the minimums below are
            // modest.
            red += frame.GetPixel(x, y) == kRed;
            blue += frame.GetPixel(x, y) == kBlue;
        }
    }
    EXPECT_GT(red, 300);
    EXPECT_GT(blue, 50);
    EXPECT_GT(inked, plainInk * 2);

    // At 48 "Wardrobe" is wider than 120 units: auto-size shrinks it, no lower than the minimum.
    LabelRenderer& labels = Eng().GetService<LabelRenderer>();
    label.GetRectTransform()->SetSizeDelta({120, 100});
    // With auto-size off the size stays 48 even though the text overflows.
    EXPECT_EQ(labels.DrawnFontSize(label), 48);
    label.SetAutoSize(true);
    label.SetMinFontSize(12);
    const float fitted = labels.DrawnFontSize(label);
    EXPECT_LT(fitted, 48);
    EXPECT_GE(fitted, 12);
    // The extra 0.01 allows for float rounding in the fitted width.
    EXPECT_LE(labels.Layout(label).Size().x, 120.01f);
    label.SetMinFontSize(40);
    // The minimum beats the fit: the size stops at 40 even if the text is still too wide.
    EXPECT_EQ(labels.DrawnFontSize(label), 40);
}

} // namespace
