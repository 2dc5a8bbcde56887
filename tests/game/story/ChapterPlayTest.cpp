/*
 * Plays each chapter from its start to the result popup and checks what it leaves behind. The
 * medium-rectangle ad must be off during the story and on from the snapshot, and the chapter
 * object must close at the end. The picture file is then examined twice: its raw header for size
 * and format, and its decoded pixels for a real scene.
 */
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/render/PngReader.h"
#include "engine/sdk/MediationAdFormat.h"
#include "engine/sdk/ViewAdState.h"
#include "tests/game/story/StoryFixture.h"

namespace {

using namespace storytest;

/// Width, height, bit depth and colour type from a PNG file's header.
struct PngHeader {
    // These values remain when the file is too short. The colour type starts at -1 because 0 is a
    // valid type in PNG, greyscale.
    uint32_t width = 0, height = 0;
    int depth = 0, colourType = -1;
};
PngHeader ReadHeader(const std::string& path) {
    const std::vector<uint8_t> bytes = engine::Files::ReadAllBytes(path);
    PngHeader h;
    // 29 bytes are the 8 of the signature, 4 of length, 4 of chunk type and 13 of header data, so
    // the reads below stay inside the buffer. A missing or cut file gives the defaults, which fail
    // the checks.
    if (bytes.size() < 29) {
        return h;
    }
    // PNG stores numbers with the highest byte first: 00 00 04 38 is 4 * 256 + 56 = 1080.
    auto be = [&](size_t at) {
        return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
               bytes[at + 3];
    };
    h.width = be(16);
    h.height = be(20);
    h.depth = bytes[24];
    h.colourType = bytes[25];
    return h;
}

size_t DistinctColours(const engine::Image& image) {
    std::set<uint32_t> seen;
    // Every seventh pixel in both directions is enough: for 1080 x 1080 that is 155 * 155 = 24025
    // samples instead of over a million.
    for (int y = 0; y < image.Height(); y += 7) {
        for (int x = 0; x < image.Width(); x += 7) {
            const engine::Color32 c = image.GetPixel(x, y);
            seen.insert((uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b);
        }
    }
    return seen.size();
}

class ChapterPlay : public StoryTest, public ::testing::WithParamInterface<int> {};

TEST_P(ChapterPlay, PlaysFromStartToTheResultPopupWithItsSnapshot) {
    GameStory& story = Start(GetParam());
    auto mrecShown = [this] {
        const engine::sdk::ViewAdState* mrec =
            Mediation().FindViewAd(engine::sdk::MediationAdFormat::MRec, adstest::kMrec);
        // The ad may not exist yet, which counts as not shown.
        return mrec && mrec->shown;
    };
    Advance(1.0);
    EXPECT_FALSE(mrecShown()) << "the story flow switched the medium rectangle off";
    ASSERT_TRUE(AdvanceToCapture());
    EXPECT_TRUE(mrecShown()) << "the medium rectangle comes on at the snapshot";
    ASSERT_TRUE(PlayToPopup()) << "chapter " << GetParam() << " never opened the result popup";
    EXPECT_TRUE(story.captured);
    EXPECT_TRUE(story.isDone);
    EXPECT_FALSE(story.GetGameObject().ActiveSelf()) << "the chapter object closes with the hand-over";

    const PngHeader header = ReadHeader(ShotPath());
    EXPECT_EQ(header.width, 1080u);
    EXPECT_EQ(header.height, 1080u);
    EXPECT_EQ(header.depth, 8);
    EXPECT_EQ(header.colourType, 2) << "8-bit RGB without alpha";
    const engine::Image shot = engine::PngReader::ReadFile(ShotPath());
    EXPECT_GT(DistinctColours(shot), 20u) << "the snapshot shows a scene, not one colour";
    EXPECT_EQ(LogLines(engine::LogLevel::Info, "Screenshot saved: " + ShotPath()), 1u);
    EXPECT_EQ(LogsStartingWith(engine::LogLevel::Error, ""), 0u) << "a played chapter logs no error";
    EXPECT_TRUE(SentEvents("Skipstory").empty());
    EXPECT_TRUE(SentEvents("Skipstory2").empty());
}

// The end of the range is excluded, so the chapters are 0 to 10.
INSTANTIATE_TEST_SUITE_P(Chapters, ChapterPlay, ::testing::Range(0, 11),
                         [](const auto& info) { return "Chapter" + std::to_string(info.param); });

} // namespace
