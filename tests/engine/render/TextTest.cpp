/*
 * Tests text from font lookup to drawn pixels: finding and opening faces, caching glyphs, breaking
 * and aligning lines, rich text tags, shaping, fallback to other faces and UTF-8 decoding. Most
 * tests take a face from the fixture's FontLibrary, pass it with TextSettings to
 * TextLayout::Layout and examine the resulting TextBlock, some also drawing it into a
 * RenderTarget. Expected widths are mostly measured from the same face instead of written as
 * constants. The font tests need the Noto Sans and Noto Sans CJK fonts installed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Exception.h"
#include "engine/render/FontAsset.h"
#include "engine/render/FontFace.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/Fixture.h"

using namespace engine;

namespace {

class TextTest : public testsupport::EngineTest {
protected:
    FontFace& FaceFor(std::string_view language) {
        const FontLibrary::FamilyRequest request = FontLibrary::FamilyForLanguage(language);
        std::optional<FontLocation> location = fonts.Find(request.family, request.language);
        if (!location) {
            // Names the missing family in the test report; the throw is still needed, as there is
            // no face to return a reference to.
            ADD_FAILURE() << "no installed " << request.family;
            throw std::runtime_error("missing font");
        }
        return fonts.Open(*location);
    }
    FontFace& Latin() { return FaceFor("en"); }

    // Sets only rectangle, size and colour. Alignment, wrapping, line spacing and rich text keep
    // the defaults of TextSettings, and several tests below depend on those.
    TextSettings Settings(Rect rect, float size = 32) {
        TextSettings s;
        s.rect = rect;
        s.fontSize = size;
        s.color = Color::black();
        return s;
    }

    // Pixels of the frame darker than mid grey: the ink of black text on white.
    static int Ink(const RenderTarget& frame, const RectInt& area) {
        int n = 0;
        for (int y = area.y; y < area.yMax(); ++y) {
            for (int x = area.x; x < area.xMax(); ++x) {
                // Adds 1 for each true comparison. Black on white is grey throughout, so red
                // stands for all channels; xMax and yMax are exclusive.
                n += frame.GetPixel(x, y).r < 128;
            }
        }
        return n;
    }

    FontLibrary& fonts = Eng().GetService<FontLibrary>();
};

// ---- Finding and opening faces --------------------------------------------------------------------

TEST_F(TextTest, CjkCollectionHoldsKoreanAtFaceOneAndSimplifiedChineseAtFaceTwo) {
    const std::optional<FontLocation> korean = fonts.Find("Noto Sans CJK KR", "ko");
    const std::optional<FontLocation> chinese = fonts.Find("Noto Sans CJK SC", "zh-cn");
    ASSERT_TRUE(korean && chinese);
    EXPECT_TRUE(korean->path.ends_with("NotoSansCJK-Regular.ttc")) << korean->path;
    // Both families live in one collection file and differ in face index alone, so a path by
    // itself does not identify a face.
    EXPECT_EQ(korean->path, chinese->path);
    EXPECT_EQ(korean->faceIndex, 1);
    EXPECT_EQ(chinese->faceIndex, 2);
    EXPECT_EQ(fonts.Open(*korean).FamilyName(), "Noto Sans CJK KR");
    EXPECT_EQ(fonts.Open(*chinese).FamilyName(), "Noto Sans CJK SC");
    // The same faces must be reached from the bare language codes, through FamilyForLanguage.
    EXPECT_EQ(FaceFor("ko").FaceIndex(), 1);
    EXPECT_EQ(FaceFor("zh").FaceIndex(), 2);
}

TEST_F(TextTest, LatinLanguagesShareNotoSans) {
    for (const char* code : {"en", "vi", "ru", "pt-BR"}) {
        EXPECT_EQ(FaceFor(code).FamilyName(), "Noto Sans") << code;
    }
    // Compares addresses: both codes must yield the same open face, not two equal ones.
    EXPECT_EQ(&FaceFor("en"), &FaceFor("pt-BR"));
}

TEST_F(TextTest, FindsNothingForAnUnknownFamily) {
    EXPECT_FALSE(fonts.Find("Definitely Not A Font Family").has_value());
}

TEST_F(TextTest, OpensEachFaceOnce) {
    FontFace& a = Latin();
    // Taken after Latin() has opened its face, so the repeated Open by path and index must leave
    // the number unchanged.
    const size_t count = fonts.OpenFaceCount();
    EXPECT_EQ(&fonts.Open(a.Path(), a.FaceIndex()), &a);
    EXPECT_EQ(fonts.OpenFaceCount(), count);
    // A file that cannot be read raises an exception; Open returns a reference and has no empty
    // result to give.
    EXPECT_THROW(fonts.Open("/nonexistent/font.ttf"), IOException);
}

TEST_F(TextTest, FontAssetOpensByPathOrByFamily) {
    auto& byPath = Eng().CreateAsset<FontAsset>("Font_KO");
    // Only the location is set here, no family, so the asset must be opened from the path and face
    // index alone.
    byPath.SetLocation(*fonts.Find("Noto Sans CJK KR", "ko"));
    EXPECT_EQ(fonts.Open(byPath).FamilyName(), "Noto Sans CJK KR");

    auto& byFamily = Eng().CreateAsset<FontAsset>("Font_RU");
    byFamily.SetFamily("Noto Sans");
    byFamily.SetLanguage("ru");
    // An asset naming a family has to resolve to the very face that the language lookup opened,
    // again compared by address.
    EXPECT_EQ(&fonts.Open(byFamily), &Latin());

    auto& unknown = Eng().CreateAsset<FontAsset>("Font_XX");
    // Setting an unknown family is accepted; the failure comes when the asset is opened.
    unknown.SetFamily("No Such Family");
    EXPECT_THROW(fonts.Open(unknown), IOException);
}

// ---- The six languages ------------------------------------------------------------------------------

struct LanguageCase {
    const char* code;
    const char* text;
};
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << c.code;
}

class TextLanguages : public TextTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(TextLanguages, EveryCharacterHasAGlyphAndTheLineRendersInk) {
    FontFace& face = FaceFor(GetParam().code);
    // Asked of the face itself: Layout can borrow glyphs from other faces, so visible text alone
    // would not prove that this face covers the language.
    EXPECT_TRUE(face.MissingCharacters(GetParam().text).empty());
    const TextBlock block = TextLayout::Layout(face, GetParam().text, Settings({10, 10, 580, 80}, 40));
    EXPECT_TRUE(block.MissingCharacters().empty());
    ASSERT_EQ(block.Lines().size(), 1u);
    EXPECT_EQ(block.Lines()[0].text, GetParam().text);

    RenderTarget frame(600, 100);
    frame.Clear(Color::white());
    Rasterizer raster(frame);
    block.Draw(raster);
    EXPECT_GT(Ink(frame, {10, 10, 580, 80}), 150);
    // Equal counts for the whole frame and for the rectangle mean that no dark pixel lies outside
    // it.
    EXPECT_EQ(Ink(frame, frame.Bounds()), Ink(frame, {10, 10, 580, 80})) << "ink outside the layout rectangle";
}

// The generator turns pt-BR into ptBR because test names may not contain a hyphen.
INSTANTIATE_TEST_SUITE_P(
    Game, TextLanguages,
    ::testing::Values(LanguageCase{"en", "Hello"}, LanguageCase{"ko", "\uC548\uB155\uD558\uC138\uC694"},
                      LanguageCase{"vi", "Xin ch\u00E0o c\u00E1c b\u1EA1n"},
                      LanguageCase{"ru", "\u041F\u0440\u0438\u0432\u0435\u0442"}, LanguageCase{"zh", "\u4F60\u597D"},
                      LanguageCase{"pt-BR", "Ol\u00E1, princesa"}),
    [](const auto& info) { return std::string(info.param.code == std::string("pt-BR") ? "ptBR" : info.param.code); });

TEST_F(TextTest, MissingGlyphsAreReported) {
    // The first Hangul syllable occurs twice but must be listed once, in order of first
    // appearance. The space and the A are covered by the face and are not listed.
    const std::string korean = "A\uC548\uB155 \uC548";
    const std::vector<char32_t> missing = Latin().MissingCharacters(korean);
    EXPECT_EQ(missing, (std::vector<char32_t>{U'\uC548', U'\uB155'}));
    const TextBlock block = TextLayout::Layout(Latin(), korean, Settings({0, 0, 500, 100}));
    EXPECT_EQ(block.MissingCharacters(), missing);
    EXPECT_TRUE(FaceFor("ko").MissingCharacters(korean).empty());
}

TEST_F(TextTest, GlyphsAreRasterisedOnce) {
    FontFace& face = FaceFor("zh");
    const Glyph& first = face.GetGlyph(face.GlyphIndex(U'\u4F60'), 48);
    // Counted once the glyph exists, so neither the repeated request nor the layout of three
    // copies at the same size may add another.
    const size_t count = face.Atlas(48).GlyphCount();
    EXPECT_EQ(&face.GetGlyph(face.GlyphIndex(U'\u4F60'), 48), &first);
    TextLayout::Layout(face, "\u4F60\u4F60\u4F60", Settings({0, 0, 500, 100}, 48));
    EXPECT_EQ(face.Atlas(48).GlyphCount(), count);
    // An ideograph fills most of its em square, so at size 48 these lower bounds tell a real glyph
    // from a blank one.
    EXPECT_GT(first.rect.width, 30);
    EXPECT_GT(first.advance, 40.0f);
    // Another size or style is another bitmap.
    EXPECT_NE(&face.GetGlyph(face.GlyphIndex(U'\u4F60'), 24), &first);
    EXPECT_NE(&face.GetGlyph(face.GlyphIndex(U'\u4F60'), 48, GlyphStyle::Bold), &first);
}

// ---- Wrapping -----------------------------------------------------------------------------------

std::vector<std::string> LineTexts(const TextBlock& block) {
    std::vector<std::string> out;
    for (const TextLine& l : block.Lines()) {
        out.push_back(l.text);
    }
    return out;
}

TEST_F(TextTest, WrapsAtSpaces) {
    // Measures the two words in a wide rectangle, so the test does not depend on exact font
    // metrics. The 2 pixels added below let them fit while leaving no room for a third word.
    const float twoWords = TextLayout::PreferredSize(Latin(), "aaa bbb", Settings({0, 0, 1000, 100})).x;
    const TextBlock block = TextLayout::Layout(Latin(), "aaa bbb ccc", Settings({0, 0, twoWords + 2, 300}));
    // The space at the break belongs to neither line.
    EXPECT_EQ(LineTexts(block), (std::vector<std::string>{"aaa bbb", "ccc"}));
    for (const TextLine& l : block.Lines()) {
        EXPECT_LE(l.width, twoWords + 2);
    }
    // Without wrapping the text stays on one line even though it is wider than the rectangle.
    TextSettings noWrap = Settings({0, 0, twoWords + 2, 300});
    noWrap.wrap = false;
    EXPECT_EQ(TextLayout::Layout(Latin(), "aaa bbb ccc", noWrap).Lines().size(), 1u);
}

TEST_F(TextTest, WrapsBetweenCjkCharactersButNotBeforeClosingPunctuation) {
    FontFace& face = FaceFor("zh");
    // Measured at 32, the default size of Settings, so that multiples of it count characters per
    // line: 2.5 advances hold two ideographs, and six of them make three lines.
    const float ideograph = face.GetGlyph(face.GlyphIndex(U'\u4F60'), 32).advance;
    const std::string text = "\u4F60\u597D\u4E16\u754C\u4F60\u597D"; // 你好世界你好
    const TextBlock block = TextLayout::Layout(face, text, Settings({0, 0, ideograph * 2.5f, 300}));
    EXPECT_EQ(LineTexts(block), (std::vector<std::string>{"\u4F60\u597D", "\u4E16\u754C", "\u4F60\u597D"}));

    // 你好你。 in three and a half widths: the full stop may not start a line, so it takes the third 你 with it.
    const TextBlock kinsoku =
        TextLayout::Layout(face, "\u4F60\u597D\u4F60\u3002", Settings({0, 0, ideograph * 3.5f, 300}));
    EXPECT_EQ(LineTexts(kinsoku), (std::vector<std::string>{"\u4F60\u597D", "\u4F60\u3002"}));
}

TEST_F(TextTest, AWordLongerThanTheLineBreaksBetweenLetters) {
    // Room for about four letters, so a word of ten without spaces has to be split inside.
    const float four = TextLayout::PreferredSize(Latin(), "abcd", Settings({0, 0, 1000, 100})).x;
    const TextBlock block = TextLayout::Layout(Latin(), "abcdefghij", Settings({0, 0, four + 1, 300}));
    std::string joined;
    for (const TextLine& l : block.Lines()) {
        EXPECT_LE(l.width, four + 1);
        // A break must take at least one letter with it, or the layout would yield empty lines.
        EXPECT_FALSE(l.text.empty());
        joined += l.text;
    }
    // Joining the lines gives back the exact word: no letter is lost or doubled and no hyphen is
    // put in.
    EXPECT_EQ(joined, "abcdefghij");
    EXPECT_GE(block.Lines().size(), 3u);
}

TEST_F(TextTest, LineBreaksStartNewLinesAndSpacingScalesTheirDistance) {
    const TextBlock one = TextLayout::Layout(Latin(), "A\n\nB", Settings({0, 0, 500, 500}));
    // Two breaks in a row keep an empty line between them.
    ASSERT_EQ(LineTexts(one), (std::vector<std::string>{"A", "", "B"}));
    TextSettings doubled = Settings({0, 0, 500, 500});
    doubled.lineSpacing = 2;
    const TextBlock two = TextLayout::Layout(Latin(), "A\n\nB", doubled);
    // The first baseline is the higher one, so the difference is positive. It spans two line
    // distances because of the empty line between.
    const float d1 = one.Lines()[0].baseline - one.Lines()[2].baseline;
    const float d2 = two.Lines()[0].baseline - two.Lines()[2].baseline;
    EXPECT_NEAR(d1, 2 * Latin().Metrics(32).lineHeight, 1.0f);
    EXPECT_NEAR(d2, 2 * d1, 1.0f);
    // Only the distances between lines scale, not the ascent of the first or the descent of the
    // last. With a line height of 40, d1 is 80, d2 is 160, and the block grows by 80.
    EXPECT_NEAR(two.Size().y - one.Size().y, d1, 1.0f);
}

TEST_F(TextTest, PreferredSizeIsTheUnwrappedWidthAndTheWrappedHeight) {
    const std::string text = "one two three four";
    const Vector2 wide = TextLayout::PreferredSize(Latin(), text, Settings({0, 0, 2000, 100}));
    const TextBlock single = TextLayout::Layout(Latin(), text, Settings({0, 0, 2000, 100}));
    EXPECT_FLOAT_EQ(wide.x, single.Size().x);
    EXPECT_FLOAT_EQ(wide.y, single.Size().y);
    // The rectangle's width affects the two results differently: x still reports the unwrapped
    // width, while y counts the lines the text takes when wrapped at half of it.
    const Vector2 narrow = TextLayout::PreferredSize(Latin(), text, Settings({0, 0, wide.x / 2, 100}));
    EXPECT_FLOAT_EQ(narrow.x, wide.x);
    // At least two lines are needed in half the width; the factor of 1.5 leaves room for line
    // distance and glyph height to differ.
    EXPECT_GT(narrow.y, wide.y * 1.5f);
}

// ---- Alignment -------------------------------------------------------------------------------------

struct AlignCase {
    HorizontalAlignment h;
    VerticalAlignment v;
};
// The enumerators are printed as numbers, horizontal first, to tell the cases apart in the report.
void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << int(c.h) << "/" << int(c.v);
}

class TextAlignment : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheLineInTheRectangle) {
    const Rect rect{50, 20, 300, 200};
    TextSettings s = Settings(rect);
    s.horizontal = GetParam().h;
    s.vertical = GetParam().v;
    const TextBlock block = TextLayout::Layout(Latin(), "Hi there", s);
    ASSERT_EQ(block.Lines().size(), 1u);
    const TextLine& line = block.Lines()[0];
    const FontMetrics m = Latin().Metrics(32);
    const float left = GetParam().h == HorizontalAlignment::Left     ? rect.xMin()
                       : GetParam().h == HorizontalAlignment::Center ? rect.center().x - line.width / 2
                                                                     : rect.xMax() - line.width;
    // The descender is negative, being measured downwards from the baseline, so subtracting it
    // adds: 34 and -9 would give 43.
    const float height = m.ascender - m.descender;
    // y grows upwards, so `top` is the upper edge of the line. It is yMax for Top, half a line
    // above the centre for Middle, and a full line above yMin for Bottom.
    const float top = GetParam().v == VerticalAlignment::Top      ? rect.yMax()
                      : GetParam().v == VerticalAlignment::Middle ? rect.center().y + height / 2
                                                                  : rect.yMin() + height;
    // A little over half a pixel is allowed, so a position rounded to a whole pixel still passes.
    EXPECT_NEAR(line.x, left, 0.51f);
    EXPECT_NEAR(line.baseline, top - m.ascender, 0.51f);
    EXPECT_NEAR(block.Size().y, height, 0.01f);
    // The ink follows the line: glyphs start near its left end and sit around its baseline.
    const auto [minX, maxX] =
        std::minmax_element(block.Glyphs().begin(), block.Glyphs().end(),
                            [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.position.x < b.position.x; });
    // The ink may start a few pixels off the line's origin because of the side bearing of the
    // first glyph.
    EXPECT_NEAR(minX->position.x, left, 4.0f);
    EXPECT_LE(maxX->position.x + maxX->source.width, left + line.width + 4.0f);
}

// Seven of the nine combinations. Each horizontal and each vertical value occurs at least once.
INSTANTIATE_TEST_SUITE_P(All, TextAlignment,
                         ::testing::Values(AlignCase{HorizontalAlignment::Left, VerticalAlignment::Top},
                                           AlignCase{HorizontalAlignment::Center, VerticalAlignment::Top},
                                           AlignCase{HorizontalAlignment::Right, VerticalAlignment::Top},
                                           AlignCase{HorizontalAlignment::Left, VerticalAlignment::Middle},
                                           AlignCase{HorizontalAlignment::Center, VerticalAlignment::Middle},
                                           AlignCase{HorizontalAlignment::Right, VerticalAlignment::Bottom},
                                           AlignCase{HorizontalAlignment::Center, VerticalAlignment::Bottom}));

TEST_F(TextTest, CentredLinesOfAWrappedParagraphShareACentre) {
    TextSettings s = Settings({0, 0, 200, 400});
    s.horizontal = HorizontalAlignment::Center;
    const TextBlock block = TextLayout::Layout(Latin(), "a somewhat long sentence to wrap", s);
    ASSERT_GE(block.Lines().size(), 2u);
    for (const TextLine& l : block.Lines()) {
        // The rectangle runs from 0 to 200, so the middle of each line must be at 100 whatever its
        // width.
        EXPECT_NEAR(l.x + l.width / 2, 100, 0.51f) << l.text;
    }
}

// ---- Rich text ---------------------------------------------------------------------------------------

TEST_F(TextTest, ColourTagsColourTheirGlyphsAndAreNotDrawn) {
    TextSettings s = Settings({0, 0, 400, 60}, 40);
    s.color = Color::blue();
    const TextBlock block = TextLayout::Layout(Latin(), "<color=#FF0000>AB</color>CD", s);
    // One glyph per visible letter. It also guards the indexing that follows.
    ASSERT_EQ(block.Glyphs().size(), 4u);
    EXPECT_EQ(block.Lines()[0].text, "ABCD");
    EXPECT_EQ(block.Glyphs()[0].color, Color::red());
    EXPECT_EQ(block.Glyphs()[1].color, Color::red());
    EXPECT_EQ(block.Glyphs()[2].color, Color::blue());

    RenderTarget frame(400, 60);
    frame.Clear(Color::white());
    Rasterizer raster(frame);
    block.Draw(raster);
    int red = 0, blue = 0;
    // The left end of the C, the first letter after the closing tag, separates red ink from blue.
    const float split = block.Glyphs()[2].position.x;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 400; ++x) {
            const Color32 c = frame.GetPixel(x, y);
            // Accepts nearly pure colour only, since edge pixels blend with the white ground. The
            // 2 pixels of slack allow for neighbouring glyphs that touch at the split.
            if (c.r > 200 && c.g < 60 && c.b < 60) {
                ++red;
                EXPECT_LT(x, split + 2);
            }
            if (c.b > 200 && c.r < 60 && c.g < 60) {
                ++blue;
                EXPECT_GE(x, split - 2);
            }
        }
    }
    EXPECT_GT(red, 100);
    EXPECT_GT(blue, 100);
    // Same ink as the text written without tags: nothing of the tags is drawn.
    RenderTarget plain(400, 60);
    plain.Clear(Color::white());
    Rasterizer plainRaster(plain);
    TextLayout::Layout(Latin(), "ABCD", s).Draw(plainRaster);
    auto inkCount = [](const RenderTarget& f) {
        int n = 0;
        for (int y = 0; y < f.Height(); ++y) {
            for (int x = 0; x < f.Width(); ++x) {
                // Counts any pixel that is not pure white, faint edges included, so the number
                // does not depend on the text's colour and can be compared between the two
                // drawings.
                n += f.GetPixel(x, y) != Color32{255, 255, 255, 255};
            }
        }
        return n;
    };
    EXPECT_EQ(inkCount(frame), inkCount(plain));
}

struct TagCase {
    const char* text;
    const char* plain;
    std::vector<Color> colours; // of each glyph
};
void PrintTo(const TagCase& c, std::ostream* os) {
    *os << c.text;
}

class TextTags : public TextTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(TextTags, AreReadAndTakenOut) {
    TextSettings s = Settings({0, 0, 1000, 100});
    s.color = Color::black();
    const TextBlock block = TextLayout::Layout(Latin(), GetParam().text, s);
    // PlainText and Layout must agree on what counts as a tag, so both are held to the same
    // expected string.
    EXPECT_EQ(TextLayout::PlainText(GetParam().text), GetParam().plain);
    EXPECT_EQ(block.Lines()[0].text, GetParam().plain);
    // The expected colours are indexed by glyph, so the counts have to match before the loop.
    ASSERT_EQ(block.Glyphs().size(), GetParam().colours.size());
    for (size_t i = 0; i < GetParam().colours.size(); ++i) {
        const Color got = block.Glyphs()[i].color, want = GetParam().colours[i];
        // A small tolerance, as colours given in hexadecimal pass through bytes.
        EXPECT_NEAR(got.r, want.r, 0.01f) << "glyph " << i;
        EXPECT_NEAR(got.g, want.g, 0.01f) << "glyph " << i;
        EXPECT_NEAR(got.b, want.b, 0.01f) << "glyph " << i;
        EXPECT_NEAR(got.a, want.a, 0.01f) << "glyph " << i;
    }
}

const Color kBlack = Color::black(), kRed = Color::red(), kBlue = Color::blue();
// Colours nest like a stack: in the first case b is blue, c returns to red and d to the black of
// the settings. An alpha of 80 hexadecimal is 128 / 255. An unclosed tag lasts to the end, and
// stray closing tags are dropped. An unknown name, a missing bracket or bad digits leave the tag
// as ordinary text: the case with GG shows 16 characters, so 16 black glyphs.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextTags,
    ::testing::Values(TagCase{"<color=red>a<color=#0000FF>b</color>c</color>d", "abcd", {kRed, kBlue, kRed, kBlack}},
                      TagCase{"<COLOR=#ff000080>a", "a", {Color{1, 0, 0, 128 / 255.0f}}},
                      TagCase{"<color=\"yellow\">a", "a", {Color{1, 1, 0, 1}}},
                      TagCase{"<b>a</b><i>b</i><size=50>c</size>", "abc", {kBlack, kBlack, kBlack}},
                      TagCase{"<foo>x", "<foo>x", {kBlack, kBlack, kBlack, kBlack, kBlack, kBlack}},
                      TagCase{"a<b", "a<b", {kBlack, kBlack, kBlack}},
                      TagCase{"<color=#GG0000>x", "<color=#GG0000>x", std::vector<Color>(16, kBlack)},
                      TagCase{"</color></b>x", "x", {kBlack}}));

TEST_F(TextTest, RichTextCanBeTurnedOff) {
    TextSettings s = Settings({0, 0, 1000, 100});
    s.richText = false;
    // With rich text off even a valid tag is kept as text.
    EXPECT_EQ(TextLayout::Layout(Latin(), "<b>x</b>", s).Lines()[0].text, "<b>x</b>");
}

TEST_F(TextTest, SizeBoldAndItalicTagsChangeTheGlyphs) {
    const TextSettings s = Settings({0, 0, 1000, 200}, 32);
    // Returns the glyph by value, since the TextBlock it comes from is a temporary. A text that
    // yields no glyph makes at() throw.
    auto glyph = [&](const char* text) { return TextLayout::Layout(Latin(), text, s).Glyphs().at(0); };
    const PlacedGlyph regular = glyph("H");
    // The base size is 32, so 64 doubles the height and 150% means 48. Two pixels of tolerance
    // cover rounding to whole bitmap rows.
    EXPECT_NEAR(glyph("<size=64>H").source.height, 2 * regular.source.height, 2);
    EXPECT_NEAR(glyph("<size=150%>H").source.height, 1.5f * regular.source.height, 2);
    EXPECT_GT(glyph("<b>H").source.width, regular.source.width);
    EXPECT_GT(glyph("<i>H").source.width, regular.source.width + 3); // the top leans right
    const float plainWidth = TextLayout::Layout(Latin(), "HHHH", s).Lines()[0].width;
    // Bold must widen the advances as well as the bitmaps, or heavier letters would crowd each
    // other.
    EXPECT_GT(TextLayout::Layout(Latin(), "<b>HHHH</b>", s).Lines()[0].width, plainWidth + 3);
    // A larger size raises the line.
    const TextBlock mixed = TextLayout::Layout(Latin(), "a<size=64>B</size>", s);
    // The tallest size on a line sets its height, here that of the 64, not the 32 of the letter
    // beside it.
    EXPECT_NEAR(mixed.Size().y, Latin().Metrics(64).ascender - Latin().Metrics(64).descender, 0.01f);
}

TEST_F(TextTest, TintAndTransformApplyWhenDrawing) {
    TextSettings s = Settings({0, 0, 200, 60}, 40);
    // The tint multiplies the text colour, so white text shows the tint unchanged.
    s.color = Color::white();
    const TextBlock block = TextLayout::Layout(Latin(), "W", s);
    RenderTarget frame(300, 300);
    frame.Clear(Color::black());
    Rasterizer raster(frame);
    // The rotation acts first, the translation second, so (x, y) lands on (100 - y, 150 + x): the
    // point (10, 20) goes to (80, 160).
    block.Draw(raster, Affine2D::Translation(100, 150) * Affine2D::Rotation(90), Color{0, 1, 0, 1});
    int green = 0, other = 0;
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 300; ++x) {
            const Color32 c = frame.GetPixel(x, y);
            green += c.g > 128 && c.r == 0 && c.b == 0;
            // Counts even the faintest red or blue, so the tint must remove both channels from
            // edge pixels too.
            other += c.r != 0 || c.b != 0;
            if (c.g > 0) {
                // Turned a quarter to the left about (100, 150): x runs down from 100, y from 150 up.
                EXPECT_LE(x, 100);
                EXPECT_GE(y, 150);
            }
        }
    }
    EXPECT_GT(green, 100);
    EXPECT_EQ(other, 0);
}

// ---- Atlas and text decoding -----------------------------------------------------------------------

TEST(GlyphAtlasTest, PacksGlyphsWithoutOverlapAcrossPages) {
    GlyphAtlas atlas(16, 64);
    // A bitmap of 10 x 12 with the first row at 255 and the rest at 10, so that a glyph stored
    // upside down can be recognised.
    std::vector<uint8_t> bitmap(10 * 12);
    for (int r = 0; r < 12; ++r) {
        std::fill(bitmap.begin() + r * 10, bitmap.begin() + r * 10 + 10, static_cast<uint8_t>(r == 0 ? 255 : 10));
    }
    // Keeps pointers across later Add calls, so the atlas must not move its glyphs as it grows.
    std::vector<const Glyph*> glyphs;
    for (uint32_t i = 0; i < 40; ++i) {
        glyphs.push_back(&atlas.Add(i, GlyphStyle::Regular, bitmap.data(), 10, 12, 10, 1, 12, 11));
    }
    // Forty glyphs of 120 pixels need 4800, more than the 4096 of a 64 x 64 page.
    EXPECT_GT(atlas.PageCount(), 1);
    for (size_t a = 0; a < glyphs.size(); ++a) {
        const RectInt ra = glyphs[a]->rect;
        EXPECT_TRUE((RectInt{0, 0, 64, 64}.Contains(ra)));
        // The bitmap's first (top) row is the rectangle's top row.
        EXPECT_EQ(atlas.Page(glyphs[a]->page).GetPixel(ra.x, ra.yMax() - 1).a, 255);
        EXPECT_EQ(atlas.Page(glyphs[a]->page).GetPixel(ra.x, ra.y).a, 10);
        // Starts at a + 1 to compare each pair once. Rectangles on different pages may coincide.
        for (size_t b = a + 1; b < glyphs.size(); ++b) {
            if (glyphs[a]->page == glyphs[b]->page) {
                EXPECT_TRUE(RectInt::Intersect(ra, glyphs[b]->rect).IsEmpty()) << a << " and " << b;
            }
        }
    }
    // Lookup goes by index and style together, and finds the same object that Add returned; the
    // same index in Bold is absent.
    EXPECT_EQ(atlas.Find(7, GlyphStyle::Regular), glyphs[7]);
    EXPECT_EQ(atlas.Find(7, GlyphStyle::Bold), nullptr);
    // A blank glyph takes no room.
    EXPECT_EQ(atlas.Add(99, GlyphStyle::Regular, nullptr, 0, 0, 0, 0, 0, 5).page, -1);
}

// ---- Shaping and fallback ------------------------------------------------------------------------------

TEST_F(TextTest, KernedPairIsNarrowerThanItsGlyphsPlainAdvances) {
    FontFace& face = Latin();
    // The width the pair would have without kerning, the yardstick for the shaped width.
    const float plain =
        face.GetGlyph(face.GlyphIndex(U'A'), 64).advance + face.GetGlyph(face.GlyphIndex(U'V'), 64).advance;
    const float av = TextLayout::PreferredSize(face, "AV", Settings({0, 0, 1000, 200}, 64)).x;
    const float ao = TextLayout::PreferredSize(face, "AO", Settings({0, 0, 1000, 200}, 64)).x;
    EXPECT_LT(av, plain - 1) << "the GPOS kerning of A and V applies";
    const float plainAo =
        face.GetGlyph(face.GlyphIndex(U'A'), 64).advance + face.GetGlyph(face.GlyphIndex(U'O'), 64).advance;
    // Takes the different widths of V and O out of the comparison. If the plain pairs measure 80
    // and 90 and AO is shaped to 89, AV must come out below 78: kerned by more than 2 where AO has
    // 1.
    EXPECT_LT(av, ao - (plainAo - plain) - 1) << "A V kerns tighter than A O";

    // The drawn V moves left with the kerning too.
    const TextBlock block = TextLayout::Layout(face, "AV", Settings({0, 0, 1000, 200}, 64));
    ASSERT_EQ(block.Glyphs().size(), 2u);
    const Glyph& a = face.GetGlyph(face.GlyphIndex(U'A'), 64);
    const Glyph& v = face.GetGlyph(face.GlyphIndex(U'V'), 64);
    // Where the V would be drawn without kerning: the advance of A rounded to a whole pixel, plus
    // the V's own left bearing. The rectangle starts at x = 0, so nothing else is added.
    const float unkernedV = std::floor(a.advance + 0.5f) + v.left;
    EXPECT_LT(block.Glyphs()[1].position.x, unkernedV - 1);
}

TEST_F(TextTest, CombiningMarksAreShapedOntoTheirBase) {
    // Vietnamese in decomposed form: e + circumflex + acute. The marks take no advance and sit above the e.
    FontFace& face = FaceFor("vi");
    const float composed = TextLayout::PreferredSize(face, "\u1EBF", Settings({0, 0, 1000, 200}, 48)).x;
    const float decomposed = TextLayout::PreferredSize(face, "e\u0302\u0301", Settings({0, 0, 1000, 200}, 48)).x;
    EXPECT_NEAR(decomposed, composed, 1.0f);
    // The shaper composes what the font has precomposed.
    const TextBlock same = TextLayout::Layout(face, "e\u0302\u0301", Settings({0, 0, 1000, 200}, 48));
    // Three characters give one glyph, so glyph and character counts cannot be assumed equal.
    ASSERT_EQ(same.Glyphs().size(), 1u);
    EXPECT_EQ(same.Glyphs()[0].source.height,
              TextLayout::Layout(face, "\u1EBF", Settings({0, 0, 1000, 200}, 48)).Glyphs()[0].source.height);
    // q + tilde has no precomposed form: the mark is positioned over the q.
    const TextBlock block = TextLayout::Layout(face, "q\u0303", Settings({0, 0, 1000, 200}, 48));
    EXPECT_TRUE(block.MissingCharacters().empty());
    ASSERT_EQ(block.Glyphs().size(), 2u);
    const PlacedGlyph& q = block.Glyphs()[0];
    const PlacedGlyph& mark = block.Glyphs()[1];
    // Positions are lower-left corners. The lower edge of the tilde must be at least 60% of the
    // way up the q, whose height includes the tail.
    EXPECT_GE(mark.position.y, q.position.y + q.source.height * 0.6f) << "the tilde stands above the q";
    // Together with the next check, this keeps the middle of the tilde within the width of the q.
    EXPECT_GT(mark.position.x + mark.source.width / 2.0f, q.position.x);
    EXPECT_LT(mark.position.x + mark.source.width / 2.0f, q.position.x + q.source.width);
    // The mark must not move the pen: q with the tilde is as wide as q alone.
    EXPECT_NEAR(TextLayout::PreferredSize(face, "q\u0303", Settings({0, 0, 1000, 200}, 48)).x,
                TextLayout::PreferredSize(face, "q", Settings({0, 0, 1000, 200}, 48)).x, 0.01f);
}

TEST_F(TextTest, CharactersTheFaceLacksComeFromAnotherNotoFaceWithOneWarningEach) {
    // Warnings are counted below, so messages logged before this point must not be included.
    log.Clear();
    const std::string mixed = "Hi \uC548\uB155 \u4F60 \uC548";
    TextBlock block = TextLayout::Layout(Latin(), mixed, Settings({0, 0, 1000, 200}, 40));
    // The block still reports what the requested face lacks, even though another face supplied the
    // glyphs. Each character is listed once, in order of appearance.
    EXPECT_EQ(block.MissingCharacters(), (std::vector<char32_t>{U'\uC548', U'\uB155', U'\u4F60'}));
    // Every visible character has a real glyph: the fallback faces' pages, not Noto Sans's missing box.
    FontFace& latin = Latin();
    // Glyph index 0 is the box a font draws for characters it does not have.
    const Glyph& box = latin.GetGlyph(0, 40);
    size_t fromOtherFaces = 0;
    for (const PlacedGlyph& g : block.Glyphs()) {
        if (g.character == U'\uC548' || g.character == U'\uB155' || g.character == U'\u4F60') {
            EXPECT_GT(g.source.width, box.rect.width / 2);
            // A glyph held on a page other than the Latin face's first one was supplied by a
            // fallback face.
            fromOtherFaces += g.page != &latin.Atlas(40).Page(0);
        }
    }
    // Four glyphs but three warnings: the first syllable occurs twice and is warned about once.
    EXPECT_EQ(fromOtherFaces, 4u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "U+C548"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "Noto Sans CJK"));
    TextLayout::Layout(Latin(), mixed, Settings({0, 0, 1000, 200}, 40));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u) << "each missing character is reported once";

    // Drawn, the Hangul leaves ink where Noto Sans alone would draw empty boxes.
    RenderTarget frame(1000, 200);
    frame.Clear(Color::white());
    Rasterizer raster(frame);
    block.Draw(raster);
    EXPECT_GT(Ink(frame, frame.Bounds()), 400);
}

TEST(Utf8Test, MalformedSequencesReadAsReplacementCharacters) {
    // One character each of one, two, three and four bytes.
    EXPECT_EQ(Utf8::Decode("a\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80"),
              (std::u32string{U'a', U'\u00E9', U'\u4F60', U'\U0001F600'}));
    // A lead byte with nothing after it becomes one replacement character.
    EXPECT_EQ(Utf8::Decode("\xC3"), std::u32string(1, U'\uFFFD'));
    // An invalid sequence is replaced byte by byte, so two bytes give two replacements. In the
    // next case three bytes give three, and decoding resumes at the x.
    EXPECT_EQ(Utf8::Decode("\xC0\xAF"), std::u32string(2, U'\uFFFD'));                                 // overlong
    EXPECT_EQ(Utf8::Decode("\xED\xA0\x80x"), (std::u32string{U'\uFFFD', U'\uFFFD', U'\uFFFD', U'x'})); // surrogate
    // Valid text must survive decoding and encoding unchanged, including a character beyond
    // U+FFFF.
    EXPECT_EQ(Utf8::Encode(Utf8::Decode("Ol\u00E1 \u4F60\U0001F600")), "Ol\u00E1 \u4F60\U0001F600");
}

} // namespace
