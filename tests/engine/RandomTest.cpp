/*
 * Checks a seeded random generator from its raw 32-bit output up to ranges, points in and on
 * circles and spheres, and GUIDs. Reproducibility is tested by comparing whole sequences and a few
 * fixed reference values. Ranges are tested by their bounds and by whether the draws reach the
 * ends, and shapes by counting how many points fall into parts of known size. Every generator here
 * has a fixed seed, so the statistical checks give the same result on each run and their
 * tolerances only have to fit that one sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Random.h"

using namespace engine;

namespace {

// One draw of every kind, so that a divergence in any of them shows.
std::vector<float> DrawMixed(Random& random, int rounds) {
    std::vector<float> out;
    for (int i = 0; i < rounds; ++i) {
        // Dropping 8 bits leaves 24, which a float holds exactly, so two different values here are
        // never rounded into one.
        out.push_back(static_cast<float>(random.NextUInt32() >> 8));
        out.push_back(static_cast<float>(random.Range(-50, 50)));
        out.push_back(random.Range(-3.0f, 3.0f));
        out.push_back(random.Value());
        Vector2 c = random.InsideUnitCircle();
        Vector3 b = random.InsideUnitSphere();
        Vector3 s = random.OnUnitSphere();
        // Brings each round to 12 numbers: four scalars, two for the circle and three for each
        // sphere. The calls above are separate statements because their order decides which raw
        // output each one gets.
        out.insert(out.end(), {c.x, c.y, b.x, b.y, b.z, s.x, s.y, s.z});
    }
    return out;
}

} // namespace

TEST(RandomTest, SameSeedGivesTheSameSequenceAndReseedingReplaysIt) {
    Random a(1234);
    Random b(1234);
    const std::vector<float> first = DrawMixed(a, 200);
    EXPECT_EQ(first, DrawMixed(b, 200));

    // The generator has already advanced by 200 rounds. Seeding must reset all of its state for
    // the replay to match.
    a.Seed(1234);
    EXPECT_EQ(first, DrawMixed(a, 200));

    // A neighbouring seed must not lead to the same sequence.
    Random other(1235);
    EXPECT_NE(first, DrawMixed(other, 200));
}

// The reference values come from an independent transcription of splitmix64 and xoshiro128**; a change here would
// change every seeded sequence of the game.
TEST(RandomTest, SequenceMatchesTheReferenceGenerator) {
    Random raw(20240601);
    const std::array<uint32_t, 4> expected = {0xe66adf90u, 0xae8ea431u, 0x8bc2d051u, 0x4708d971u};
    for (uint32_t value : expected) {
        EXPECT_EQ(raw.NextUInt32(), value);
    }

    Random derived(7);
    // These values depend on the order of the calls, since each draw moves the generator on. The
    // Value below is the fourth draw, after three integers.
    EXPECT_EQ(derived.Range(0, 100), 41);
    EXPECT_EQ(derived.Range(0, 100), 36);
    EXPECT_EQ(derived.Range(0, 100), 69);
    // The divisor is 2^24 - 1 rather than 2^24, so the largest 24-bit numerator gives exactly 1.
    // Both numbers fit a float exactly, which permits an exact comparison.
    EXPECT_EQ(derived.Value(), 14019455.0f / 16777215.0f);
}

// The expected ends are written out by hand, so the test does not repeat the range arithmetic it
// checks.
struct IntRangeCase {
    int32_t min, max;
    int32_t lowest, highest; // the values that must be reached, and nothing outside them
};

class RandomIntRangeTest : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRangeTest, StaysInsideAndReachesBothEndsOfTheHalfOpenRange) {
    const IntRangeCase c = GetParam();
    Random random(99);
    std::set<int32_t> seen;
    // The widest case has six values, so 2000 draws leave practically no chance of missing an end.
    for (int i = 0; i < 2000; ++i) {
        const int32_t v = random.Range(c.min, c.max);
        ASSERT_GE(v, c.lowest) << c.min << ".." << c.max;
        ASSERT_LE(v, c.highest) << c.min << ".." << c.max;
        seen.insert(v);
    }
    // A set is sorted, so its first and last elements are the smallest and largest values drawn.
    EXPECT_EQ(*seen.begin(), c.lowest);
    EXPECT_EQ(*seen.rbegin(), c.highest);
}

// The first bound is included and the second is not, in either direction: 5 to 10 gives 5..9,
// while 10 to 5 gives 10 down to 6.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRangeTest,
                         ::testing::Values(IntRangeCase{9, 10, 9, 9},       // a draw from 9 to 10 is always 9
                                           IntRangeCase{5, 10, 5, 9},       // coin count of the flying coins
                                           IntRangeCase{-3, 3, -3, 2},      // negative lower bound
                                           IntRangeCase{1, 2, 1, 1},        // a one-value level block range
                                           IntRangeCase{10, 5, 6, 10},      // reversed: (max, min]
                                           IntRangeCase{-1, -2, -1, -1}));  // reversed, one value

// Equal bounds would make an empty half-open range. The rule is to return the bound, also at the
// int32 limits, where stepping past it would overflow.
TEST(RandomTest, IntRangeOfEqualBoundsReturnsThatBound) {
    Random random(3);
    for (int32_t a : {0, 1, -7, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        EXPECT_EQ(random.Range(a, a), a);
    }
}

TEST(RandomTest, IntRangeCoversTheWholeInt32SpanWithoutOverflow) {
    Random random(5);
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 200; ++i) {
        // The span is 2^32 - 1, which does not fit int32_t. Signed subtraction of the bounds would
        // overflow.
        const int32_t v = random.Range(kMin, kMax);
        EXPECT_NE(v, kMax);
        negative |= v < 0;
        positive |= v > 0;
        // With the bounds reversed, the excluded end is kMin.
        EXPECT_NE(random.Range(kMax, kMin), kMin);
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, FloatRangesStayInsideTheirInclusiveBounds) {
    Random random(11);
    struct Case {
        float min, max;
    };
    const Case cases[] = {{0.3f, 0.7f}, {0.5f, 2.0f}, {-6.5f, -4.5f}, {-3.0f, 3.0f}, {1.0f, 0.5f},
                          {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}};
    for (const Case& c : cases) {
        // One case gives its bounds in reverse, so they are sorted before comparing.
        const float lo = std::min(c.min, c.max);
        const float hi = std::max(c.min, c.max);
        // Each starts at the opposite end, so the first draw replaces it.
        float smallest = hi;
        float largest = lo;
        for (int i = 0; i < 20000; ++i) {
            const float v = random.Range(c.min, c.max);
            ASSERT_GE(v, lo) << c.min << ".." << c.max;
            ASSERT_LE(v, hi) << c.min << ".." << c.max;
            smallest = std::min(smallest, v);
            largest = std::max(largest, v);
        }
        // The draws spread over the whole range rather than a part of it (in double: the widest span overflows).
        const double margin = (static_cast<double>(hi) - static_cast<double>(lo)) * 0.001;
        // For -3 to 3 the margin is 0.006. About 20 of the 20000 draws should land in each end
        // strip.
        EXPECT_LT(smallest, lo + margin) << c.min << ".." << c.max;
        EXPECT_GT(largest, hi - margin) << c.min << ".." << c.max;
    }
}

TEST(RandomTest, FloatRangeOfEqualBoundsReturnsThatBound) {
    Random random(13);
    for (int i = 0; i < 100; ++i) {
        // 0.2f has no exact binary form, so blending two equal bounds could round to a
        // neighbouring float. The result must be the bound itself.
        EXPECT_EQ(random.Range(0.2f, 0.2f), 0.2f);
    }
}

TEST(RandomTest, ValueLiesInTheClosedUnitInterval) {
    Random random(17);
    for (int i = 0; i < 100000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        // 1 itself is allowed, so a caller scaling this to an index has to clamp the result.
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomTest, IntDrawsAreCoarselyUniform) {
    Random random(2024);
    constexpr int kBuckets = 10;
    constexpr int kDraws = 100000;
    std::array<int, kBuckets> counts{};
    for (int i = 0; i < kDraws; ++i) {
        // The exclusive upper bound keeps the index within 0..9.
        ++counts[static_cast<size_t>(random.Range(0, kBuckets))];
    }
    for (int count : counts) {
        // A fixed seed makes this deterministic; 5% is many standard deviations (about 1%) wide.
        EXPECT_NEAR(count, kDraws / kBuckets, kDraws / kBuckets / 20);
    }
}

TEST(RandomTest, FloatDrawsAreCoarselyUniform) {
    Random random(2025);
    constexpr int kBuckets = 8;
    constexpr int kDraws = 80000;
    std::array<int, kBuckets> counts{};
    for (int i = 0; i < kDraws; ++i) {
        const float v = random.Range(-4.0f, 4.0f);
        // Shifting to 0..8 first makes the cast round down for negative draws too: -0.5 becomes
        // 3.5 and lands in bucket 3. The inclusive bound 4 would give bucket 8, so it is clamped
        // to 7.
        ++counts[static_cast<size_t>(std::min(static_cast<int>(v + 4.0f), kBuckets - 1))];
    }
    for (int count : counts) {
        EXPECT_NEAR(count, kDraws / kBuckets, kDraws / kBuckets / 20);
    }
}

TEST(RandomTest, CirclePointsFillTheDiscUniformly) {
    Random random(21);
    constexpr int kDraws = 40000;
    int innerHalf = 0;
    int rightHalf = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Vector2 p = random.InsideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
        // Squared lengths are compared, so 0.25 stands for a radius of 1/2.
        innerHalf += p.SqrMagnitude() < 0.25f ? 1 : 0;
        rightHalf += p.x > 0 ? 1 : 0;
    }
    // Uniform by area: the disc of radius 1/2 holds a quarter of the points (a uniform radius would give half).
    EXPECT_NEAR(innerHalf, kDraws / 4, kDraws / 50);
    EXPECT_NEAR(rightHalf, kDraws / 2, kDraws / 50);
}

TEST(RandomTest, BallPointsFillTheBallUniformly) {
    Random random(23);
    constexpr int kDraws = 40000;
    int innerHalf = 0;
    int upperHalf = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 p = random.InsideUnitSphere();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
        // About 5000 points are expected here, give or take 800. A uniformly drawn radius would
        // put about 20000 inside.
        innerHalf += p.SqrMagnitude() < 0.25f ? 1 : 0;
        upperHalf += p.z > 0 ? 1 : 0;
    }
    // The ball of radius 1/2 holds an eighth of the volume.
    EXPECT_NEAR(innerHalf, kDraws / 8, kDraws / 50);
    EXPECT_NEAR(upperHalf, kDraws / 2, kDraws / 50);
}

TEST(RandomTest, SpherePointsHaveUnitLengthAndSpreadOverEveryOctant) {
    Random random(29);
    constexpr int kDraws = 40000;
    std::array<int, 8> octants{};
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 p = random.OnUnitSphere();
        ASSERT_NEAR(p.Magnitude(), 1.0f, 1e-6f);
        // One bit per axis numbers the octants 0 to 7: positive x and z with negative y gives 1 +
        // 4 = 5.
        ++octants[(p.x > 0 ? 1u : 0u) | (p.y > 0 ? 2u : 0u) | (p.z > 0 ? 4u : 0u)];
    }
    for (int count : octants) {
        EXPECT_NEAR(count, kDraws / 8, kDraws / 100);
    }
}

TEST(RandomTest, GuidsAreVersionFourTextAndDistinct) {
    Random random(31);
    // The fixed 4 is the version digit, and [89ab] are the digits whose top two bits are 10, the
    // variant. regex_match requires the whole text to fit.
    const std::regex shape("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string guid = random.NewGuid();
        ASSERT_TRUE(std::regex_match(guid, shape)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 1000u);

    Random again(31);
    Random other(31);
    // Equal seeds give equal GUIDs, so they come from the seeded sequence and are unique only as
    // far as the seeds differ.
    EXPECT_EQ(again.NewGuidBytes(), other.NewGuidBytes());
}
