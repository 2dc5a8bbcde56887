/*
 * Tests the outline, shadow and auto-size of laid-out text by looking at drawn pixels. The fixture
 * draws a text twice on a white 200 x 120 frame: once without effects, from which Coverage derives
 * how much ink each pixel holds, and once with the effect under test. The tests then predict the
 * colour of a pixel from the coverage at or around it, and leave blended edge pixels unjudged. The
 * last two tests examine the glyph cache and the fitted font size without drawing.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/FontFace.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/TextLayout.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/Fixture.h"

namespace {

using namespace engine;

const Color32 kWhite{255, 255, 255, 255};
const Color32 kBlack{0, 0, 0, 255};
const Color32 kRed{255, 0, 0, 255};
const Color32 kBlue{0, 0, 255, 255};

class TextEffectsTest : public testsupport::EngineTest {
protected:
    FontFace& FaceFor(std::string_view language) {
        const FontLibrary::FamilyRequest request = FontLibrary::FamilyForLanguage(language);
        std::optional<FontLocation> location = fonts.Find(request.family, request.language);
        if (!location) {
            // There is no face to return a reference to, so a missing font ends the test with an
            // exception.
            throw std::runtime_error("missing font");
        }
        return fonts.Open(*location);
    }
    TextSettings Settings(float size = 48) {
        TextSettings s;
        // Leaves a margin of 10 pixels on each side of the 200 x 120 frame, so that outlines and
        // shadows have room beyond the layout rectangle.
        s.rect = {10, 10, 180, 100};
        s.fontSize = size;
        s.color = Color::black();
        s.horizontal = HorizontalAlignment::Center;
        s.vertical = VerticalAlignment::Middle;
        return s;
    }
    RenderTarget DrawText(FontFace& face, const std::string& text, const TextSettings& settings) {
        RenderTarget frame(200, 120);
        frame.Clear(Color::white());
        Rasterizer raster(frame);
        TextLayout::Layout(face, text, settings).Draw(raster);
        return frame;
    }
    // The glyphs' own coverage in frame pixels (0..255), drawn alone: the reference the effects are judged by.
    std::vector<int> Coverage(FontFace& face, const std::string& text, TextSettings settings) {
        // The settings arrive by value, so switching the effects off here leaves the caller's copy
        // intact for the second drawing.
        settings.outlineWidth = 0;
        settings.shadowColor = Color::clear();
        const RenderTarget plain = DrawText(face, text, settings);
        std::vector<int> cov(200 * 120);
        for (int y = 0; y < 120; ++y) {
            for (int x = 0; x < 200; ++x) {
                // Black on white turns coverage into darkness: an untouched pixel reads 255 and
                // gives 0, a fully inked one reads 0 and gives 255. One channel is enough for
                // grey.
                cov[y * 200 + x] = 255 - plain.GetPixel(x, y).r;
            }
        }
        return cov;
    }
    // Distance from (x, y) to the nearest pixel whose coverage is at least `level`.
    static float DistanceTo(const std::vector<int>& cov, int x, int y, int level) {
        // Searches only 6 pixels each way, clamped to the frame, and returns 1e9 when nothing is
        // found there. Answers up to 6 are therefore exact, which covers the limits of 2 and 5
        // that the outline test compares with.
        float best = 1e9f;
        for (int j = std::max(0, y - 6); j < std::min(120, y + 7); ++j) {
            for (int i = std::max(0, x - 6); i < std::min(200, x + 7); ++i) {
                if (cov[j * 200 + i] >= level) {
                    best = std::min(best, std::hypot(static_cast<float>(i - x), static_cast<float>(j - y)));
                }
            }
        }
        return best;
    }

    FontLibrary& fonts = Eng().GetService<FontLibrary>();
};

struct OutlineCase {
    const char* language;
    const char* text;
};
// Without this, GoogleTest would show the parameter as raw bytes.
void PrintTo(const OutlineCase& c, std::ostream* os) {
    *os << c.language;
}
class TextOutline : public TextEffectsTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(TextOutline, SurroundsEveryGlyphAtItsWidthAndStaysUnderTheText) {
    FontFace& face = FaceFor(GetParam().language);
    TextSettings settings = Settings();
    settings.outlineWidth = 3;
    settings.outlineColor = Color::red();
    const std::vector<int> cov = Coverage(face, GetParam().text, settings);
    const RenderTarget frame = DrawText(face, GetParam().text, settings);
    int outlined = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 200; ++x) {
            const Color32 p = frame.GetPixel(x, y);
            const int c = cov[y * 200 + x];
            // Fully inked pixels must hide the outline completely. Partly inked ones fall through
            // and match neither branch below, as their distance to ink is 0.
            if (c == 255) {
                ASSERT_EQ(p, kBlack) << "the text lies over its outline at " << x << ", " << y;
                continue;
            }
            // The limits sit on either side of the width of 3: up to 2 pixels from solid ink must
            // be pure red, 5 or more from the faintest ink must be white. The band between is left
            // open for antialiasing.
            if (c == 0 && DistanceTo(cov, x, y, 255) <= 2.0f) {
                // Well inside the outline's reach: full outline colour.
                ASSERT_EQ(p, kRed) << x << ", " << y;
                ++outlined;
            } else if (DistanceTo(cov, x, y, 1) >= 5.0f) {
                ASSERT_EQ(p, kWhite) << "the outline reaches too far at " << x << ", " << y;
            }
        }
    }
    // Shows that the red branch really ran; with blank glyphs the loop would pass without testing
    // it.
    EXPECT_GT(outlined, 100);
}

INSTANTIATE_TEST_SUITE_P(Languages, TextOutline,
                         ::testing::Values(OutlineCase{"en", "Gown"}, OutlineCase{"ko", "\uC548\uB155"},
                                           OutlineCase{"vi", "Vi\u1EC7t"}, OutlineCase{"ru", "\u041F\u0440\u0438"},
                                           OutlineCase{"zh", "\u4F60\u597D"}, OutlineCase{"pt-BR", "Ol\u00E1"}),
                         [](const auto& info) {
                             // Test names may not contain a hyphen, hence ptBR. Comparing through
                             // std::string compares the text, not the pointers.
                             return std::string(info.param.language == std::string("pt-BR") ? "ptBR"
                                                                                            : info.param.language);
                         });

TEST_F(TextEffectsTest, ShadowIsTheGlyphsMovedByItsOffsetUnderTheText) {
    FontFace& face = FaceFor("en");
    TextSettings settings = Settings();
    // Four pixels right and, as y grows upwards, three down.
    settings.shadowOffset = {4, -3};
    settings.shadowColor = Color::blue();
    const std::vector<int> cov = Coverage(face, "Hat", settings);
    const RenderTarget frame = DrawText(face, "Hat", settings);
    int shadowed = 0;
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 200; ++x) {
            const int own = cov[y * 200 + x];
            // Looks back along the offset to the glyph pixel that casts this shadow: (50, 40) is
            // shaded by (46, 43).
            const int sx = x - 4, sy = y + 3;
            // Two bounds suffice, because x - 4 stays below 200 and y + 3 cannot be negative.
            const int moved = sx >= 0 && sy < 120 ? cov[sy * 200 + sx] : 0;
            const Color32 p = frame.GetPixel(x, y);
            if (own == 255) {
                ASSERT_EQ(p, kBlack);
            } else if (own == 0 && moved == 255) {
                ASSERT_EQ(p, kBlue) << x << ", " << y;
                ++shadowed;
            } else if (own == 0 && moved == 0) {
                ASSERT_EQ(p, kWhite) << x << ", " << y;
            }
        }
    }
    EXPECT_GT(shadowed, 50);
}

TEST_F(TextEffectsTest, ShadowOfOutlinedTextFollowsTheOutline) {
    FontFace& face = FaceFor("en");
    TextSettings settings = Settings();
    settings.outlineWidth = 3;
    settings.outlineColor = Color::red();
    // The shadow falls straight down, so one column of pixels shows text, outline, shadow and
    // background in turn.
    settings.shadowOffset = {0, -8};
    settings.shadowColor = Color::blue();
    const std::vector<int> cov = Coverage(face, "I", settings);
    const RenderTarget frame = DrawText(face, "I", settings);
    // The stem's middle column; below its foot, past the outline, the shadow of the outline.
    int column = 0, most = 0;
    for (int x = 0; x < 200; ++x) {
        int sum = 0;
        for (int y = 0; y < 120; ++y) {
            sum += cov[y * 200 + x] == 255;
        }
        // The strict comparison keeps the leftmost of several equally tall columns.
        if (sum > most) {
            most = sum, column = x;
        }
    }
    // y grows upwards, so the smallest inked y is the foot of the stem; 120 remains if no solid
    // pixel was found.
    int lowest = 120;
    for (int y = 0; y < 120; ++y) {
        if (cov[y * 200 + column] == 255) {
            lowest = std::min(lowest, y);
        }
    }
    ASSERT_LT(lowest, 120);
    // Two below the foot lies within the outline of 3. Seven below is lit by the shadow, since 8
    // back up is inside the stem. Fourteen below maps to 6 under the foot, beyond the outline's
    // reach, so even the shadow has ended.
    EXPECT_EQ(frame.GetPixel(column, lowest - 2), kRed);
    EXPECT_EQ(frame.GetPixel(column, lowest - 7), kBlue);
    EXPECT_EQ(frame.GetPixel(column, lowest - 14), kWhite);
}

TEST_F(TextEffectsTest, OutlineGlyphsAreMadeOncePerRadius) {
    FontFace& face = FaceFor("en");
    const uint32_t index = face.GlyphIndex(U'g');
    const Glyph& a = face.GetOutlineGlyph(index, 40, GlyphStyle::Regular, 2);
    // Counted after the first request, so that a second rasterisation for the same radius would
    // show up as growth.
    const size_t count = face.Atlas(40).GlyphCount();
    EXPECT_EQ(&face.GetOutlineGlyph(index, 40, GlyphStyle::Regular, 2), &a);
    EXPECT_EQ(face.Atlas(40).GlyphCount(), count);
    // `a` is read again after two more glyphs are made, so the references handed out must stay
    // valid while the face adds glyphs.
    const Glyph& wider = face.GetOutlineGlyph(index, 40, GlyphStyle::Regular, 4);
    const Glyph& plain = face.GetGlyph(index, 40);
    EXPECT_GT(wider.rect.width, a.rect.width);
    // An outline of radius 2 takes 3 pixels on each side of the plain glyph, hence 3 further left
    // and 6 wider.
    EXPECT_EQ(a.left, plain.left - 3);
    EXPECT_EQ(a.rect.width, plain.rect.width + 6);
}

// ---- Auto-size ----------------------------------------------------------------------------------------------

TEST_F(TextEffectsTest, AutoSizeShrinksToFitThenWrapsAtTheMinimum) {
    FontFace& face = FaceFor("en");
    TextSettings settings = Settings(60);
    settings.rect = {0, 0, 300, 100};
    const std::string text = "Royal wardrobe";
    // Precondition for the rest: if the text already fitted at 60, no shrinking would be tested.
    ASSERT_GT(TextLayout::PreferredSize(face, text, settings).x, 300) << "too wide at the authored size";

    const float fitted = TextLayout::FittedFontSize(face, text, settings, 20);
    EXPECT_LT(fitted, 60);
    EXPECT_GE(fitted, 20);
    TextSettings at = settings;
    at.fontSize = fitted;
    EXPECT_LE(TextLayout::PreferredSize(face, text, at).x, 300.01f);
    // One size more must overflow again, which pins the result to within one of the largest
    // fitting size.
    at.fontSize = fitted + 1;
    EXPECT_GT(TextLayout::PreferredSize(face, text, at).x, 300) << "the largest size that fits";

    // A text that fits stays at its size; one that cannot fit at the minimum stays there and wraps.
    EXPECT_EQ(TextLayout::FittedFontSize(face, "Hat", settings, 20), 60);
    const std::string longer = "The royal wardrobe opens at dawn";
    // Here 48 is the minimum, not the size asked for. The text is too long for 300 pixels even
    // then, so the minimum itself comes back.
    const float least = TextLayout::FittedFontSize(face, longer, settings, 48);
    EXPECT_EQ(least, 48);
    at.fontSize = least;
    // `at` still has the 300 pixel rectangle, so at the minimum size the layout has to break the
    // line.
    EXPECT_GT(TextLayout::Layout(face, longer, at).Lines().size(), 1u);
}

} // namespace
