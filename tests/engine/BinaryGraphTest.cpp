/*
 * Checks the binary encoding of GraphValue trees: a sample tree must survive a round trip, and
 * damaged, truncated, dishonest or foreign input must end in a SerializationException. Damage
 * tests alter bytes produced by EncodeGraph, while tests of the inner checks write a payload by
 * hand and pass it through Signed. One test also measures heap use while such input is rejected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/base/BinaryGraph.h"
#include "engine/base/Exception.h"
#include "tests/support/HeapPeak.h"

using engine::GraphValue;

namespace {

// Mixes scalar kinds with nested values, extremes such as the smallest 64-bit integer, non-ASCII
// text and an empty key, so one round trip exercises them together.
GraphValue SampleTree() {
    using E = GraphValue::Entries;
    return GraphValue::Map(
        "Sorvane.DataStorage.PersistentData",
        E{{"LEVEL_ID", GraphValue::String("level-3 \xC3\xA9")},
          {"COMPLETED_LEVEL_COUNT", GraphValue::Int32(-7)},
          {"LAST_LOGIN_TIME", GraphValue::Int64(std::numeric_limits<int64_t>::min())},
          {"ratio", GraphValue::Float32(0.1f)},
          {"nan", GraphValue::Float64(std::numeric_limits<double>::quiet_NaN())},
          {"flag", GraphValue::Bool(true)},
          {"PLAY_STATE", GraphValue::Enum("Sorvane.LevelSystem.PlayState", 2)},
          {"money", GraphValue::Record("Sorvane.DataType.ShortDouble", E{{"value", GraphValue::Float64(1e300)}})},
          {"none", GraphValue::Null()},
          {"child", GraphValue::Map("Sorvane.DataStorage.PersistentData", E{{"", GraphValue::Int32(1)}})}});
}

TEST(BinaryGraphTest, EncodedTreeDecodesEqualWithKindsAndOrder) {
    GraphValue tree = SampleTree();
    auto bytes = engine::EncodeGraph(tree);
    GraphValue back = engine::DecodeGraph(bytes);
    // The tree contains a NaN, which ordinary comparison calls unequal to itself, so this passes
    // only if GraphValue's equality treats it as equal.
    EXPECT_EQ(back, tree);
    EXPECT_EQ(back.GetEntries()[0].first, "LEVEL_ID");
    EXPECT_TRUE(std::isnan(back.Field("nan")->AsDouble()));
    EXPECT_EQ(back.Field("PLAY_STATE")->Text(), "Sorvane.LevelSystem.PlayState");
}

TEST(BinaryGraphTest, EveryTruncationIsAnErrorNotACrash) {
    auto bytes = engine::EncodeGraph(SampleTree());
    // Stops one short of the full size, since the complete input is valid.
    for (size_t n = 0; n < bytes.size(); ++n) {
        EXPECT_THROW(engine::DecodeGraph(bytes.data(), n), engine::SerializationException) << n;
    }
}

TEST(BinaryGraphTest, AnyFlippedByteIsCaughtByTheChecksum) {
    auto bytes = engine::EncodeGraph(SampleTree());
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto damaged = bytes;
        // XOR with a non-zero value always changes the byte, so no round decodes intact input; the
        // fresh copy keeps the damage to one byte.
        damaged[i] ^= 0x5A;
        EXPECT_THROW(engine::DecodeGraph(damaged), engine::SerializationException) << i;
    }
}

/// Re-signs a hand-made payload so that the checks behind the checksum are reached.
std::vector<uint8_t> Signed(std::vector<uint8_t> body) {
    std::vector<uint8_t> out = {'S', 'V', 'D', 'T', 1};
    out.insert(out.end(), body.begin(), body.end());
    // The checksum covers header and body, so it is taken after both are in place and then
    // appended low byte first.
    uint32_t crc = engine::Crc32(out.data(), out.size());
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    }
    return out;
}

TEST(BinaryGraphTest, LyingLengthsAndCountsAreRejectedWithoutHugeAllocations) {
    struct Case {
        const char* what;
        std::vector<uint8_t> body;
    };
    // Signed gives these bodies a correct checksum, so the refusal has to come from the checks on
    // tags, lengths and counts.
    const Case cases[] = {
        {"string longer than the data", {6, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 'a'}},
        {"map count of billions", {9, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"unknown tag", {42}},
        {"bad truth value", {1, 7}},
        {"trailing bytes", {0, 0}},
        {"overlong length", {6, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(engine::DecodeGraph(Signed(c.body)), engine::SerializationException) << c.what;
    }
}

/// 64 nested maps that each claim as many entries as the rest of the input could hold, then a bad tag.
std::vector<uint8_t> ClaimingAtEveryLevel(size_t padding) {
    std::vector<uint8_t> body;
    // For 65536 bytes of padding this is 32768 - 512 = 32256. Padding below 1024 would make the
    // unsigned subtraction wrap around.
    const uint64_t count = padding / 2 - 64 * 8;
    for (int i = 0; i < 64; ++i) {
        body.insert(body.end(), {9, 0});
        for (uint64_t v = count;; v >>= 7) {
            // Seven bits per byte, lowest first, with the top bit set while more follow: 32256
            // becomes 0x80, 0xFC, 0x01.
            body.push_back(static_cast<uint8_t>((v & 0x7F) | (v >= 0x80 ? 0x80 : 0)));
            if (v < 0x80) {
                break;
            }
        }
        body.push_back(0); // empty key of the first entry, the next level
    }
    body.push_back(42);
    body.insert(body.end(), padding, 0xEE);
    return Signed(body);
}

TEST(BinaryGraphTest, RejectingClaimsOfEveryLevelTakesMemoryOfTheInputsOrder) {
    std::vector<uint8_t> file = ClaimingAtEveryLevel(64 * 1024);
    std::optional<size_t> peak = testsupport::HeapPeak([&] { engine::DecodeGraph(file); });
    if (!peak) {
        GTEST_SKIP() << "needs the address sanitizer's allocator hooks";
    }
    // Decoded again outside the measurement, so that the rejection itself is checked.
    EXPECT_THROW(engine::DecodeGraph(file), engine::SerializationException);
    // The file is 65930 bytes, so the limit is about 1 MB. Reserving room for the claimed entries
    // at all 64 levels would mean over 2 million entries and break it.
    EXPECT_LT(*peak, 16 * file.size()) << "input of " << file.size() << " bytes";
}

TEST(BinaryGraphTest, DeepNestingIsRejected) {
    std::vector<uint8_t> body;
    for (int i = 0; i < 100; ++i) {
        body.insert(body.end(), {9, 0, 1, 0}); // map, empty type, one entry, empty key
    }
    // Closes the innermost map with a null, leaving a complete tree whose depth is the reason to
    // refuse it.
    body.push_back(0);
    EXPECT_THROW(engine::DecodeGraph(Signed(body)), engine::SerializationException);
}

TEST(BinaryGraphTest, ForeignFilesAreRejected) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 0};
    EXPECT_THROW(engine::DecodeGraph(png), engine::SerializationException);
    std::vector<uint8_t> future = engine::EncodeGraph(GraphValue::Null());
    future[4] = 2;
    EXPECT_THROW(engine::DecodeGraph(future), engine::SerializationException);
}

} // namespace
