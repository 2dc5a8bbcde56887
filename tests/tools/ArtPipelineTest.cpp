/*
 * Tests the art pipeline in three stages: its functions on text and pixels in memory, then the
 * tool's prepare command on SVG files, and last the whole way from SVG to sprites loaded by the
 * engine. An SVG is rendered, trimmed and given a pivot, which yields a PNG and a sprite list;
 * packing turns such lists into page images and a JSON sidecar, and the art library opens those.
 * The later fixtures work in a temporary directory of their own and run the tool as a separate
 * process. Pixel rows count from the top, while pivots are measured upwards from a sprite's lower
 * left corner.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Exception.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/AtlasSheet.h"
#include "engine/render/Texture.h"
#include "tests/support/Fixture.h"
#include "tools/art/ArtPipeline.h"

namespace {

namespace fs = std::filesystem;
using art::PixelRect;
using art::Pixels;

// Paints one block on an otherwise transparent picture. The loops do not clip, so the block must
// lie inside w x h.
Pixels Filled(int w, int h, PixelRect block, std::array<uint8_t, 4> colour) {
    Pixels p(w, h);
    for (int y = block.y; y < block.y + block.height; ++y) {
        for (int x = block.x; x < block.x + block.width; ++x) {
            std::copy(colour.begin(), colour.end(), p.At(x, y));
        }
    }
    return p;
}

// --- What an SVG declares ----------------------------------------------------------------------------

struct BorderCase {
    // The text of data-border as CSS orders it: top, right, bottom, left.
    const char* attribute;
    art::Border expected; // left, bottom, right, top
};

class SvgBorder : public ::testing::TestWithParam<BorderCase> {};

TEST_P(SvgBorder, ReadsCssOrderIntoLeftBottomRightTop) {
    // The XML declaration and the comment stand in front of the root element, so the reader has to
    // get past both.
    const std::string svg = std::string("<?xml version=\"1.0\"?>\n<!-- a comment -->\n<svg xmlns=\"x\" width=\"100\" "
                                        "height=\"60\" data-border=\"") +
                            GetParam().attribute + "\"><rect/></svg>";
    const art::SvgInfo info = art::ReadSvgInfo(svg, "ui/pill");
    ASSERT_TRUE(info.border);
    EXPECT_EQ(*info.border, GetParam().expected);
    EXPECT_EQ(info.width, 100);
    EXPECT_EQ(info.height, 60);
}

// With two numbers the first is top and bottom, the second left and right: "10 20" gives left 20,
// bottom 10, right 20, top 10. Four numbers run clockwise from the top, so "1 2 3 4" ends as left
// 4, bottom 3, right 2, top 1. Commas separate as well as spaces.
INSTANTIATE_TEST_SUITE_P(Shorthands, SvgBorder,
                         ::testing::Values(BorderCase{"12", {12, 12, 12, 12}}, BorderCase{"10 20", {20, 10, 20, 10}},
                                           BorderCase{"1 2 3 4", {4, 3, 2, 1}}, BorderCase{"1,2,3,4", {4, 3, 2, 1}}));

TEST(SvgInfo, SizeComesFromTheViewBoxWhenNoWidthIsGiven) {
    const art::SvgInfo info =
        art::ReadSvgInfo("<svg viewBox='0 0 640 1600' data-pivot='320 1560'></svg>", "figure/body/a");
    EXPECT_TRUE(info.hasViewBox);
    EXPECT_EQ(info.width, 640);
    EXPECT_EQ(info.height, 1600);
    ASSERT_TRUE(info.pivot);
    // The pivot is handed on in the SVG's own coordinates; turning it into sprite pixels is left
    // to a later step.
    EXPECT_EQ(*info.pivot, (art::Vec2{320, 1560}));
    EXPECT_FALSE(info.border);
}

TEST(SvgInfo, FaultsNameThePicture) {
    // In turn: a wrong root element, a width in em, three border numbers, unquoted values, a view
    // box of zero width, and no size at all.
    for (const char* bad : {"<svgx width='3'/>", "<svg width='3em' height='4'/>", "<svg data-border='1 2 3'/>",
                            "<svg width=3 height=4/>", "<svg viewBox='0 0 0 10'/>", "<svg/>"}) {
        try {
            art::ReadSvgInfo(bad, "ui/broken");
            // Not fatal, so the remaining texts are still tried.
            ADD_FAILURE() << bad << " was accepted";
        } catch (const art::ArtError& e) {
            EXPECT_NE(std::string(e.what()).find("ui/broken"), std::string::npos) << e.what();
        }
    }
}

// --- Trimming and pivots ------------------------------------------------------------------------------

TEST(Trim, DrawnBoundsHoldEveryPixelWithAnyAlpha) {
    Pixels p = Filled(20, 30, {4, 6, 5, 7}, {255, 0, 0, 255});
    p.At(17, 25)[3] = 1; // a faint anti-aliased edge still counts
    // The block begins at (4, 6) and the faint pixel is at (17, 25), so the bounds are 17 - 4 + 1
    // = 14 wide and 25 - 6 + 1 = 20 high.
    EXPECT_EQ(art::DrawnBounds(p), (PixelRect{4, 6, 14, 20}));
    EXPECT_TRUE(art::DrawnBounds(Pixels(8, 8)).Empty());
    const Pixels cropped = art::Crop(p, art::DrawnBounds(p));
    EXPECT_EQ(cropped.width, 14);
    EXPECT_EQ(cropped.At(0, 0)[0], 255);
    // The faint pixel moves with the crop: (17 - 4, 25 - 6) = (13, 19).
    EXPECT_EQ(cropped.At(13, 19)[3], 1);
}

// The anchor lies at (320, 1560) on the 640 x 1600 canvas, 40 above its lower edge. For the first
// block x is 320 - 200 = 120; its lower edge is 150 from the top and so 1450 from the bottom,
// which gives 40 - 1450 = -1410, a pivot below the sprite.
TEST(CanvasPivot, PutsTheAnchorOnTheSpritesPosition) {
    // A hat near the top of the canvas: its pivot lies far below it, at the figure's soles.
    EXPECT_EQ(art::CanvasPivot({200, 50, 240, 100}, 1600, 1), (art::Vec2{120, 40 - 1450}));
    // The whole canvas at 2x: the pivot is the anchor itself.
    EXPECT_EQ(art::CanvasPivot({0, 0, 1280, 3200}, 3200, 2), (art::Vec2{640, 80}));
}

TEST(Icon, FitsThePictureInsideTheMarginCentredAndKeepsItsColour) {
    const Pixels tall = Filled(100, 200, {0, 0, 100, 200}, {200, 40, 90, 255});
    const Pixels icon = art::MakeIcon(tall, 256);
    ASSERT_EQ(icon.width, 256);
    ASSERT_EQ(icon.height, 256);
    const PixelRect drawn = art::DrawnBounds(icon);
    // Inner square 256 * 0.84 = 215: the tall side fills it, the short side keeps the aspect.
    EXPECT_EQ(drawn.height, 215);
    // 215 * 100 / 200 = 107.5, rounded to 108.
    EXPECT_EQ(drawn.width, 108);
    // Integer division rounds the offsets down: 41 / 2 = 20 here and 148 / 2 = 74 for x.
    EXPECT_EQ(drawn.y, (256 - 215) / 2);
    EXPECT_EQ(drawn.x, (256 - 108) / 2);
    EXPECT_GE(drawn.y, static_cast<int>(256 * 0.08));
    const uint8_t* centre = icon.At(128, 128);
    EXPECT_EQ(centre[0], 200);
    EXPECT_EQ(centre[1], 40);
    EXPECT_EQ(centre[2], 90);
    EXPECT_EQ(centre[3], 255);
}

TEST(Icon, ShrinkingAveragesInPremultipliedColour) {
    // Opaque white beside fully transparent red: the average must not pick up the hidden red.
    Pixels p(400, 400);
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 400; ++x) {
            uint8_t* px = p.At(x, y);
            // A checkerboard of 2 x 2 blocks. The picture shrinks from 400 to 84 pixels, so each
            // icon pixel averages a patch of nearly 5 x 5 source pixels, about half of it white.
            const bool white = (x / 2 + y / 2) % 2 == 0;
            px[0] = 255;
            px[1] = px[2] = white ? 255 : 0;
            px[3] = white ? 255 : 0;
        }
    }
    const Pixels icon = art::MakeIcon(p, 100);
    const uint8_t* c = icon.At(50, 50);
    // Half opaque and half transparent averages to about 127.5; the tolerance covers patches that
    // do not split evenly.
    EXPECT_NEAR(c[3], 128, 3);
    // Colour is weighted by alpha, so only the white pixels count. A plain average would pull
    // green and blue down to about 128 and tint the edge red.
    EXPECT_EQ(c[1], 255);
    EXPECT_EQ(c[2], 255);
}

// --- Packing --------------------------------------------------------------------------------------------

TEST(Pack, PlacesEverySpriteInsideItsPageWithoutOverlap) {
    std::vector<art::SpriteEntry> sprites;
    for (int i = 0; i < 60; ++i) {
        art::SpriteEntry s;
        s.name = "s" + std::to_string(i);
        // Fixed formulas keep the test repeatable while the sizes vary: widths stay within 17 to
        // 166 and heights within 9 to 178.
        s.width = 17 + (i * 37) % 150;
        s.height = 9 + (i * 53) % 170;
        sprites.push_back(s);
    }
    const int gap = 2, side = 512;
    const art::PackResult r = art::Pack(sprites, side, 2048, gap);
    // Fatal, because placements are matched to sprites by index from here on.
    ASSERT_EQ(r.placements.size(), sprites.size());
    EXPECT_GT(r.pageSizes.size(), 1u) << "the sprites need more than one page of 512";
    for (size_t i = 0; i < sprites.size(); ++i) {
        const art::Placement& a = r.placements[i];
        ASSERT_LT(a.page, static_cast<int>(r.pageSizes.size()));
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        // Checked against the size of the page itself, which may be smaller than the allowed side.
        EXPECT_LE(a.x + sprites[i].width, r.pageSizes[a.page][0]);
        EXPECT_LE(a.y + sprites[i].height, r.pageSizes[a.page][1]);
        EXPECT_LE(r.pageSizes[a.page][0], side);
        for (size_t j = i + 1; j < sprites.size(); ++j) {
            const art::Placement& b = r.placements[j];
            if (a.page != b.page) {
                continue;
            }
            // Two sprites are apart when on at least one axis one of them ends `gap` pixels or
            // more before the other begins. With a gap of 2, a sprite 100 wide at x = 0 lets its
            // neighbour begin at 102.
            const bool apart = a.x + sprites[i].width + gap <= b.x || b.x + sprites[j].width + gap <= a.x ||
                               a.y + sprites[i].height + gap <= b.y || b.y + sprites[j].height + gap <= a.y;
            EXPECT_TRUE(apart) << sprites[i].name << " overlaps " << sprites[j].name;
        }
    }
}

TEST(Pack, APictureLargerThanASharedPageGetsAPageOfItsOwn) {
    std::vector<art::SpriteEntry> sprites(4);
    // 1080 x 1920 and 600 x 1500 exceed the shared side of 1024 but stay under the limit of 2048.
    // Each gets a page, and the two small ones share a third.
    const int sizes[][2] = {{100, 80}, {1080, 1920}, {120, 60}, {600, 1500}};
    for (size_t i = 0; i < sprites.size(); ++i) {
        sprites[i].name = "s" + std::to_string(i);
        sprites[i].width = sizes[i][0];
        sprites[i].height = sizes[i][1];
    }
    const art::PackResult r = art::Pack(sprites, 1024, 2048, 2);
    ASSERT_EQ(r.pageSizes.size(), 3u);
    for (size_t big : {1u, 3u}) {
        const art::Placement& p = r.placements[big];
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
        // A page of its own is cut to the picture exactly, with no gap around it.
        EXPECT_EQ(r.pageSizes[p.page], (std::array<int, 2>{sizes[big][0], sizes[big][1]})) << big;
    }
    EXPECT_EQ(r.placements[0].page, r.placements[2].page) << "the small ones share a page";
    EXPECT_NE(r.placements[0].page, r.placements[1].page);
    EXPECT_NE(r.placements[0].page, r.placements[3].page);
}

TEST(Pack, APictureLargerThanAPageFailsWithItsName) {
    art::SpriteEntry s;
    s.name = "figure/dress/gown";
    s.width = 300;
    // Over the 2048 limit by height alone; the width would fit.
    s.height = 2100;
    try {
        art::Pack({s}, 1024, 2048, 2);
        FAIL();
    } catch (const art::ArtError& e) {
        EXPECT_NE(std::string(e.what()).find("figure/dress/gown"), std::string::npos);
    }
}

// --- Sidecar and names ----------------------------------------------------------------------------------

TEST(Sidecar, WhatTheBuildWritesTheEngineReadsBack) {
    // The tool and the engine have separate sheet types that meet only in the JSON text, so the
    // fields are compared one by one.
    art::AtlasSheet sheet;
    sheet.scale = 2;
    sheet.pages = {"ui_0.png", "ui_1.png"};
    sheet.sprites.push_back({"ui/panel", 0, 3, 5, 128, 96, {64, 48}, {48, 40, 46, 44}});
    // A negative and a fractional pivot show that sign and fraction survive the text; both values
    // are exact in binary floating point.
    sheet.sprites.push_back({"figure/top/a.icon", 1, 0, 0, 512, 512, {-12.5, 1320.25}, {}});
    const engine::AtlasSheet read = engine::AtlasSheet::Parse(art::WriteSidecar(sheet), "ui.atlas.json");
    EXPECT_EQ(read.scale, 2);
    EXPECT_EQ(read.pages, sheet.pages);
    ASSERT_EQ(read.sprites.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const art::AtlasSprite& w = sheet.sprites[i];
        const engine::AtlasSpriteInfo& r = read.sprites[i];
        EXPECT_EQ(r.name, w.name);
        EXPECT_EQ(r.page, w.page);
        EXPECT_EQ(r.rect.x, w.x);
        EXPECT_EQ(r.rect.y, w.y);
        EXPECT_EQ(r.rect.width, w.width);
        EXPECT_EQ(r.rect.height, w.height);
        EXPECT_FLOAT_EQ(r.pivot.x, w.pivot.x);
        EXPECT_FLOAT_EQ(r.pivot.y, w.pivot.y);
        // The engine's vector takes the border in the order left, bottom, right, top.
        EXPECT_EQ(r.border, (engine::Vector4{static_cast<float>(w.border.left), static_cast<float>(w.border.bottom),
                                             static_cast<float>(w.border.right), static_cast<float>(w.border.top)}));
    }
    // The sprite refers to page 0 while the page list is empty. The JSON itself is well formed, so
    // the index is what gets refused.
    EXPECT_THROW(engine::AtlasSheet::Parse("{\"scale\":1,\"pages\":[],\"sprites\":[{\"name\":\"x\",\"page\":0,"
                                           "\"rect\":[0,0,1,1],\"pivot\":[0,0],\"border\":[0,0,0,0]}]}",
                                           "bad"),
                 engine::SerializationException);
    EXPECT_THROW(engine::AtlasSheet::Parse("{\"scale\":1", "bad"), engine::SerializationException);
    // Outside input rules hold for the atlas too: a number the library cannot hold and deep nesting are refused.
    EXPECT_THROW(engine::AtlasSheet::Parse("{\"scale\":1e999}", "bad"), engine::SerializationException);
    try {
        // The brackets are balanced, so the depth is what the parser objects to, and the message
        // must carry the file name.
        engine::AtlasSheet::Parse("{\"pages\":" + std::string(100, '[') + std::string(100, ']') + "}", "deep.json");
        ADD_FAILURE() << "parsed";
    } catch (const engine::SerializationException& e) {
        EXPECT_NE(e.Message().find("deep.json: nesting deeper than 64"), std::string::npos) << e.Message();
    }
}

TEST(Sidecar, SpriteListsRoundTrip) {
    // The fields in order: name, PNG path, width, height, pivot, border.
    art::SpriteEntry e{"ui/coin", "/tmp/coin.png", 96, 90, {48, 45}, {1, 2, 3, 4}};
    const std::vector<art::SpriteEntry> back = art::ReadSpriteList(art::WriteSpriteList({e}));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].name, e.name);
    EXPECT_EQ(back[0].png, e.png);
    EXPECT_EQ(back[0].width, 96);
    EXPECT_EQ(back[0].height, 90);
    EXPECT_EQ(back[0].pivot, e.pivot);
    EXPECT_EQ(back[0].border, e.border);
}

TEST(NamesHeader, FoldersBecomeNamespacesAndOddNamesBecomeIdentifiers) {
    const std::string h = art::NamesHeader({"ui/panel", "ui/icons/music-on", "figure/dress/01.icon", "ui/new"});
    // The constants of a folder come sorted and before its nested namespaces, so `new` leads
    // although it was given last. As a C++ keyword it gets a trailing underscore, and the hyphen
    // in music-on becomes one.
    EXPECT_NE(h.find("namespace ui {\ninline constexpr std::string_view new_ = \"ui/new\";\n"
                     "inline constexpr std::string_view panel = \"ui/panel\";\nnamespace icons {\n"
                     "inline constexpr std::string_view music_on = \"ui/icons/music-on\";"),
              std::string::npos)
        << h;
    // An identifier cannot begin with a digit, so 01.icon gets a leading n and its dot becomes an
    // underscore.
    EXPECT_NE(h.find("n01_icon = \"figure/dress/01.icon\""), std::string::npos) << h;
}

TEST(NamesHeader, CollidingNamesFailWithTheirNames) {
    // In the first pair both names turn into music_on. In the others `button` would have to be a
    // constant and a namespace at once, tried in both orders so that the result does not hang on
    // the order of the input.
    for (const std::vector<std::string>& names : std::vector<std::vector<std::string>>{
             {"ui/music-on", "ui/music_on"}, {"ui/button", "ui/button/primary"}, {"ui/button/primary", "ui/button"}}) {
        try {
            art::NamesHeader(names);
            ADD_FAILURE() << names[0] << " and " << names[1] << " were accepted";
        } catch (const art::ArtError& e) {
            EXPECT_NE(std::string(e.what()).find("ui/"), std::string::npos) << e.what();
        }
    }
}

// --- The build step on real SVGs --------------------------------------------------------------------------

class PrepareStep : public ::testing::Test {
protected:
    PrepareStep() : dir(testsupport::MakeTempDir()) {}
    ~PrepareStep() override { testsupport::RemoveTree(dir); }

    std::string Write(const std::string& file, const std::string& text) {
        const std::string path = dir + "/" + file;
        // The stream is a temporary and closes at the end of the statement, so the text is on disk
        // before the tool reads it.
        std::ofstream(path) << text;
        return path;
    }
    /// Runs the tool; returns its exit status and leaves its error text in `errors`.
    int Run(const std::string& svg, const std::string& name, int scale, bool canvas) {
        // std::system returns no output, so the tool's error stream goes through a file, which
        // each run overwrites.
        const std::string err = dir + "/stderr.txt";
        const std::string command = std::string(GLIMMORA_ART_TOOL) + " prepare --rsvg " + GLIMMORA_RSVG + " --svg " +
                                    svg + " --name " + name + " --scale " + std::to_string(scale) +
                                    (canvas ? " --canvas" : "") + " --out-dir " + dir + "/out 2>" + err;
        // The encoding of this value depends on the platform, so the tests only compare it with 0.
        const int status = std::system(command.c_str());
        std::ifstream in(err);
        errors.assign(std::istreambuf_iterator<char>(in), {});
        return status;
    }

    std::string dir;
    std::string errors;
};

TEST_F(PrepareStep, ACanvasPictureIsTrimmedPivotedOntoTheSolesAndGetsAnIcon) {
    // A 40 x 100 block whose lower edge is 60 units above the soles' line.
    const std::string svg = Write("shoe.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 640 1600'>"
                                              "<rect x='300' y='1400' width='40' height='100' fill='#c03'/></svg>");
    ASSERT_EQ(Run(svg, "figure/shoes/shoe", 2, true), 0) << errors;
    const std::vector<art::SpriteEntry> list = art::ReadSpriteList([&] {
        std::ifstream in(dir + "/out/figure/shoes/shoe.sprites.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    // A canvas picture yields two entries: the trimmed picture and its icon.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "figure/shoes/shoe");
    // 40 x 100 units at 2x are 80 x 200 pixels; the empty rest of the canvas is gone.
    EXPECT_EQ(list[0].width, 80);
    EXPECT_EQ(list[0].height, 200);
    // Anchor (320, 1560) at 2x: 40 px right of the block's left edge, 120 px below its bottom.
    EXPECT_EQ(list[0].pivot, (art::Vec2{40, -120}));
    const Pixels trimmed = art::ReadPng(list[0].png);
    EXPECT_EQ(trimmed.width, 80);
    // An opaque first pixel shows that no transparent edge was left by the trimming.
    EXPECT_EQ(trimmed.At(0, 0)[3], 255);
    EXPECT_EQ(list[1].name, "figure/shoes/shoe.icon");
    const Pixels icon = art::ReadPng(list[1].png);
    EXPECT_EQ(icon.width, 512);
    // The icon's inner square is 512 * 0.84 = 430.08, so 430 pixels, and the upright block fills
    // its height.
    EXPECT_EQ(art::DrawnBounds(icon).height, 430);
}

TEST_F(PrepareStep, AFigurePictureOffTheCanvasFailsWithItsName) {
    // The view box is 600 wide instead of 640. The anchor has a fixed place on the canvas, so
    // another canvas would put the pivot wrong.
    const std::string svg = Write("hat.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 600 1600'>"
                                             "<rect width='10' height='10'/></svg>");
    EXPECT_NE(Run(svg, "figure/hat/wide", 1, true), 0);
    EXPECT_NE(errors.find("figure/hat/wide"), std::string::npos) << errors;
    // The message also has to name the view box that is required.
    EXPECT_NE(errors.find("0 0 640 1600"), std::string::npos) << errors;
}

TEST_F(PrepareStep, AnEmptyCanvasPictureFailsWithItsName) {
    // The canvas itself is right, but nothing is drawn on it, so there are no bounds to trim to.
    const std::string svg = Write("nothing.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 640 1600'/>");
    EXPECT_NE(Run(svg, "figure/top/ghost", 1, true), 0);
    EXPECT_NE(errors.find("figure/top/ghost"), std::string::npos) << errors;
}

TEST_F(PrepareStep, AnInterfacePictureKeepsItsSizeAndScalesItsBorderAndPivot) {
    const std::string svg =
        Write("tag.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='60' viewBox='0 0 60 30' "
                         "data-border='10 12' data-pivot='15 30'><rect width='60' height='30' fill='#fc3'/></svg>");
    ASSERT_EQ(Run(svg, "ui/tag", 2, false), 0) << errors;
    std::ifstream in(dir + "/out/ui/tag.sprites.json");
    const auto list = art::ReadSpriteList(std::string(std::istreambuf_iterator<char>(in), {}));
    // Without --canvas there is no icon, only the picture.
    ASSERT_EQ(list.size(), 1u);
    // The size comes from the width attribute, not from the view box: 120 * 2 = 240.
    EXPECT_EQ(list[0].width, 240);
    EXPECT_EQ(list[0].height, 120);
    // 4 pixels per user unit at 2x: border 10 top/bottom, 12 left/right; pivot at the bottom, a quarter in.
    EXPECT_EQ(list[0].border, (art::Border{48, 40, 48, 40}));
    // x is 15 * 4 = 60. The SVG counts y downwards, so 30 is the lower edge and becomes 0 in the
    // sprite.
    EXPECT_EQ(list[0].pivot, (art::Vec2{60, 0}));
}

TEST_F(PrepareStep, AMissingPictureFailsWithItsName) {
    EXPECT_NE(Run(dir + "/absent.svg", "ui/absent", 1, false), 0);
    EXPECT_NE(errors.find("absent.svg"), std::string::npos) << errors;
}

} // namespace

// --- From SVGs to sprites: the tool's steps, then the engine's loader ---------------------------------------

class ArtToEngine : public testsupport::EngineTest {
protected:
    ArtToEngine() : dir(testsupport::MakeTempDir()) {}
    ~ArtToEngine() override { testsupport::RemoveTree(dir); }

    // GoogleTest's fatal assertions need a function that returns void, and they end only that
    // function, not its caller.
    void Tool(const std::string& arguments) {
        const std::string command = std::string(GLIMMORA_ART_TOOL) + " " + arguments;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    // Builds art at 1x for two atlases. Each prepare must run before its pack, which reads the
    // sprite list that prepare wrote. With two atlases the tests can use one page and leave the
    // other idle.
    void Build() {
        std::ofstream(dir + "/tag.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='30' "
                                           "data-border='10'><rect width='60' height='30' fill='#ffc83d'/></svg>";
        std::ofstream(dir + "/shoe.svg") << "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 640 1600'>"
                                            "<rect x='300' y='1400' width='40' height='100' fill='#cc0033'/></svg>";
        const std::string common = std::string(" --rsvg ") + GLIMMORA_RSVG + " --scale 1 --out-dir " + dir + "/cache";
        Tool("prepare --svg " + dir + "/tag.svg --name ui/tag" + common);
        Tool("prepare --svg " + dir + "/shoe.svg --name figure/shoes/shoe --canvas" + common);
        Tool("pack --scale 1 --max-side 2048 --out " + dir + "/art/1x/ui.atlas.json " + dir +
             "/cache/ui/tag.sprites.json");
        Tool("pack --scale 1 --max-side 2048 --out " + dir + "/art/1x/figure/shoes.atlas.json " + dir +
             "/cache/figure/shoes/shoe.sprites.json");
        // The library learns its atlases from this list; an entry is the sidecar's path below the
        // scale folder, without its ending.
        std::ofstream(dir + "/art/atlases.txt") << "ui\nfigure/shoes\n";
    }

    std::string dir;
};

TEST_F(ArtToEngine, SpritesComeBackWithTheirPixelsPivotsAndBorders) {
    Build();
    engine::ArtLibrary& library = Eng().GetService<engine::ArtLibrary>();
    library.Open(dir + "/art", 2); // no 2x art was built: 1x it is
    EXPECT_EQ(library.Scale(), 1);
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"figure/shoes/shoe", "figure/shoes/shoe.icon", "ui/tag"}));

    engine::Sprite& shoe = library.Get("figure/shoes/shoe");
    EXPECT_EQ(shoe.Name(), "figure/shoes/shoe");
    EXPECT_EQ(shoe.PixelWidth(), 40);
    EXPECT_EQ(shoe.PixelHeight(), 100);
    // The block's left edge is at 300 and the anchor at 320, so x is 20; its lower edge is at 1500
    // and the anchor at 1560, so y is -60.
    EXPECT_EQ(shoe.Pivot(), (engine::Vector2{20, -60}));
    EXPECT_EQ(shoe.PixelsPerUnit(), 100);
    const engine::RectInt r = shoe.TextureRect();
    // The sprite's place in the page comes from the packer, so the sample is taken relative to its
    // rectangle: (20, 50) is the middle of the 40 x 100 block.
    EXPECT_EQ(shoe.GetTexture()->GetPixel(r.x + 20, r.y + 50), (engine::Color32{0xcc, 0x00, 0x33, 255}));
    EXPECT_EQ(&library.Get("figure/shoes/shoe"), &shoe) << "a sprite is made once";

    EXPECT_EQ(library.Info("ui/tag").border, (engine::Vector4{10, 10, 10, 10}));
    EXPECT_EQ(library.Get("ui/tag").Border(), (engine::SpriteBorder{10, 10, 10, 10}));
    EXPECT_FALSE(shoe.HasBorder());
    EXPECT_EQ(library.Get("ui/tag").PixelWidth(), 60);
    // Icons follow the art scale: 256 pixels at 1x, 512 at 2x.
    EXPECT_EQ(library.Get("figure/shoes/shoe.icon").PixelWidth(), 256);
}

TEST_F(ArtToEngine, PagesDecodeWhenUsedAndGoOnceTheSceneThatUsedThemIsReplaced) {
    Build();
    engine::ArtLibrary& library = Eng().GetService<engine::ArtLibrary>();
    library.Open(dir + "/art", 1);
    const engine::Texture& shoes = *library.Get("figure/shoes/shoe").GetTexture();
    const engine::Texture& ui = *library.Get("ui/tag").GetTexture();
    EXPECT_EQ(library.ResidentPages(), 0) << "naming a picture decodes nothing";
    EXPECT_EQ(library.ResidentBytes(), 0u);

    // Reading the pixels is what decodes a page. The copy is kept to compare with the second
    // decoding.
    const engine::Image drawn = shoes.PremultipliedPixels();
    ui.PremultipliedPixels();
    EXPECT_EQ(library.ResidentPages(), 2);
    // A decoded page takes four bytes a pixel.
    EXPECT_EQ(library.ResidentBytes(), drawn.SizeBytes() + static_cast<size_t>(ui.Width()) * ui.Height() * 4)
        << "one copy a page";

    // The next scene keeps drawing the interface page but not the shoes.
    Eng().RegisterScene("Next", [] {});
    Eng().LoadScene("Next");
    for (int frame = 0; frame < 30; ++frame) {
        Eng().Step();
        // Reading the page in every frame marks it as used, as drawing would; the shoes are left
        // alone.
        ui.PremultipliedPixels();
    }
    EXPECT_FALSE(shoes.IsResident());
    EXPECT_TRUE(ui.IsResident());
    EXPECT_EQ(library.ResidentPages(), 1);
    EXPECT_EQ(shoes.PremultipliedPixels(), drawn) << "a released page decodes again, equal";
    // The comparison above read the shoes again, which brought their page back.
    EXPECT_EQ(library.ResidentPages(), 2);
}

TEST_F(ArtToEngine, APageALongSceneNoLongerUsesGoesAfterAWhile) {
    Build();
    engine::ArtLibrary& library = Eng().GetService<engine::ArtLibrary>();
    library.Open(dir + "/art", 1);
    const engine::Texture& shoes = *library.Get("figure/shoes/shoe").GetTexture();
    const engine::Texture& ui = *library.Get("ui/tag").GetTexture();
    Eng().RunFrames(20); // the scene has settled: no scene change releases anything
    shoes.PremultipliedPixels();
    // Releasing an idle page is pinned between two bounds: after kIdleFrames it must still be
    // there, after twice as many it must be gone.
    for (int64_t frame = 0; frame < engine::ArtLibrary::kIdleFrames; ++frame) {
        Eng().Step();
        ui.PremultipliedPixels();
    }
    EXPECT_TRUE(shoes.IsResident()) << "not unused long enough yet";
    for (int64_t frame = 0; frame < engine::ArtLibrary::kIdleFrames; ++frame) {
        Eng().Step();
        ui.PremultipliedPixels();
    }
    EXPECT_FALSE(shoes.IsResident());
    EXPECT_TRUE(ui.IsResident()) << "drawn every frame";

    // Got ready but neither drawn nor asked for again: it goes like an unused page.
    shoes.Prefetch();
    // Half the idle time since the prefetch, too early to give the page up; the longer run below
    // goes well past the limit.
    Eng().RunFrames(engine::ArtLibrary::kIdleFrames / 2);
    EXPECT_TRUE(shoes.IsPrefetching()) << "not unused long enough yet";
    Eng().RunFrames(2 * engine::ArtLibrary::kIdleFrames);
    EXPECT_FALSE(shoes.IsPrefetching());
    EXPECT_FALSE(shoes.IsResident());
}

TEST_F(ArtToEngine, PrefetchedPagesCountAsUsedWhenTheSceneChangeReleasesPages) {
    Build();
    engine::ArtLibrary& library = Eng().GetService<engine::ArtLibrary>();
    library.Open(dir + "/art", 1);
    engine::Texture& shoes = *library.Get("figure/shoes/shoe").GetTexture();
    const engine::Texture& ui = *library.Get("ui/tag").GetTexture();
    shoes.PremultipliedPixels();
    ui.PremultipliedPixels();
    Eng().RegisterScene("Next", [] {});
    Eng().LoadScene("Next");
    Eng().Step();
    // From here the shoes' page is no longer decoded, so only the prefetch can make it count as
    // used in the new scene.
    shoes.Release();
    shoes.Prefetch(); // the new scene is about to show the shoes
    Eng().RunFrames(30);
    // Last read before the scene changed, so the new scene has not used it.
    EXPECT_FALSE(ui.IsResident());
    EXPECT_TRUE(shoes.IsPrefetching()) << "a page on its way is wanted";
}

TEST_F(ArtToEngine, AMissingPictureIsNamed) {
    Build();
    engine::ArtLibrary& library = Eng().GetService<engine::ArtLibrary>();
    library.Open(dir + "/art", 1);
    try {
        library.Get("ui/ribbon");
        FAIL();
    } catch (const engine::KeyNotFoundException& e) {
        EXPECT_NE(std::string(e.what()).find("ui/ribbon"), std::string::npos);
    }
    try {
        // All missing names are gathered into one message in the order asked for, and ui/tag,
        // which exists, is left out.
        library.Require({"ui/tag", "ui/ribbon", "figure/shoes/boot"});
        FAIL();
    } catch (const engine::KeyNotFoundException& e) {
        EXPECT_NE(std::string(e.what()).find("ui/ribbon, figure/shoes/boot"), std::string::npos) << e.what();
    }
    EXPECT_NO_THROW(library.Require({"ui/tag"}));
}

TEST_F(ArtToEngine, AMissingPageStopsTheStartNotTheFrame) {
    Build();
    // The sidecar still names this page, so only its file is missing.
    fs::remove(dir + "/art/1x/figure/shoes_0.png");
    engine::ArtLibrary& library = Eng().GetService<engine::ArtLibrary>();
    try {
        // Pages are decoded only on use, so Open itself has to notice the missing file; otherwise
        // the fault would first show while drawing.
        library.Open(dir + "/art", 1);
        FAIL();
    } catch (const engine::IOException& e) {
        EXPECT_NE(std::string(e.what()).find("shoes_0.png"), std::string::npos) << e.what();
    }
    // A failed Open leaves the library closed, not half filled with the atlases read before the
    // fault.
    EXPECT_FALSE(library.IsOpen());
}
