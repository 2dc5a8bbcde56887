/*
 * Draws debug lines through the engine's DebugDraw service and reads them back from its line list,
 * checking how long they live and where they lie. Frames(n) moves the engine on, and lines drop
 * out of the list as frames pass: after one frame without a duration, or once their time has run
 * out. Arrows and circles are checked as the plain line segments they break down into, in the
 * order they are added. Overlay lines share the same service but are told apart by layer and take
 * their colour from a setting.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Math.h"
#include "engine/debug/DebugDraw.h"
#include "tests/support/Fixture.h"

namespace engine {
// Must sit in Vector3's own namespace, because googletest looks it up by argument type; otherwise
// a failure would not print readable coordinates.
inline void PrintTo(Vector3 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
} // namespace engine

namespace {

using engine::Color;
using engine::DebugDraw;
using engine::DebugLineLayer;
using engine::Vector3;

// Compares by component with a small tolerance, since the expected points come from sines, cosines
// and float sums that rarely match bit for bit.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class DebugDrawTest : public testsupport::EngineTest {
protected:
    DebugDraw& Draw() { return Eng().GetService<DebugDraw>(); }
};

TEST_F(DebugDrawTest, AFrameOnlyLineIsSeenByThatFramesRenderAndGoneTheNextFrame) {
    // Fetches the service ahead of the first frame and of the render hook; the returned reference
    // is not needed here.
    Draw();
    auto& go = engine::GameObject::Create("Drawer");
    auto& probe = go.AddComponent<testsupport::Probe>();
    probe.onUpdate = [&] {
        // Draws in frame 1 alone. Without the guard the second frame would draw a new line and the
        // list would not be empty at the end.
        if (Eng().FrameCount() == 1) {
            Draw().DrawLine({0, 0, 0}, {1, 0, 0}, Color::red());
        }
    };
    // Starts at 0, so the check also fails if the render hook never runs.
    size_t seenAtRender = 0;
    Eng().AddPhaseHook(engine::FramePhase::Render, [&] {
        if (Eng().FrameCount() == 1) {
            seenAtRender = Draw().Lines().size();
        }
    });

    Frames(1);
    EXPECT_EQ(seenAtRender, 1u);
    // The line is still listed after its frame has finished; it goes in the course of the next
    // one.
    ASSERT_EQ(Draw().Lines().size(), 1u);
    EXPECT_EQ(Draw().Lines()[0].color, Color::red());
    Frames(1);
    EXPECT_TRUE(Draw().Lines().empty());
}

TEST_F(DebugDrawTest, ATimedLineStaysForItsDurationOfRealTimeEvenWhenPaused) {
    // With scaled time standing still, the ray can only expire if its duration is counted on the
    // unscaled clock.
    Eng().SetTimeScale(0);
    Frames(1);
    // Drawn at 1/60 s, kept until the clock reaches 1/60 + 0.09 s: frames 2 to 6 still show it.
    Draw().DrawRay({0, 0, 0}, {0, 2, 0}, Color::green(), 0.09f);
    // Has no duration, so it is gone after the next frame and the one line left must be the ray.
    Draw().DrawLine({0, 0, 0}, {1, 1, 1});
    Frames(1);
    ASSERT_EQ(Draw().Lines().size(), 1u);
    ExpectNear(Draw().Lines()[0].end, {0, 2, 0});
    Frames(4);
    // Frame 6 is at 0.1 s, before the limit of about 0.1067 s; frame 7, at about 0.1167 s, is past
    // it.
    EXPECT_EQ(Draw().Lines().size(), 1u);
    Frames(1);
    EXPECT_TRUE(Draw().Lines().empty());
}

TEST_F(DebugDrawTest, AnArrowIsItsShaftAndTwoHeadRaysTurnedBackFromTheTip) {
    Draw().DrawArrow({0, 0, 0}, {0, 0, 1});
    const auto& lines = Draw().Lines();
    ASSERT_EQ(lines.size(), 3u);
    ExpectNear(lines[0].start, {0, 0, 0});
    ExpectNear(lines[0].end, {0, 0, 1});
    // The default head rays are 0.25 long and 20 degrees off the shaft, so they end about 0.0855
    // to either side and at 0.765 along z, the -x one first.
    float side = 0.25f * std::sin(20.0f * engine::Mathf::Deg2Rad);
    float back = 1.0f - 0.25f * std::cos(20.0f * engine::Mathf::Deg2Rad);
    ExpectNear(lines[1].start, {0, 0, 1});
    ExpectNear(lines[1].end, {-side, 0, back});
    ExpectNear(lines[2].start, {0, 0, 1});
    ExpectNear(lines[2].end, {side, 0, back});
}

struct CircleCase {
    const char* name;
    // Need not have unit length: "Slanted" is sqrt(2) long, and the circle must still come out
    // with the radius asked for.
    Vector3 normal;
};

void PrintTo(const CircleCase& c, std::ostream* os) {
    *os << c.name;
}

class DebugDrawCircle : public DebugDrawTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(DebugDrawCircle, ChordsCloseARingAroundTheCentreAcrossTheNormal) {
    Vector3 center{1, 2, 3};
    Vector3 n = GetParam().normal.Normalized();
    Draw().DrawWireCircle(center, GetParam().normal, 2.0f, Color::blue(), 0, 12);
    const auto& lines = Draw().Lines();
    ASSERT_EQ(lines.size(), 12u);
    for (size_t i = 0; i < lines.size(); ++i) {
        Vector3 offset = lines[i].start - center;
        EXPECT_NEAR(offset.Magnitude(), 2.0f, 1e-4f) << i;
        EXPECT_NEAR(Vector3::Dot(offset, n), 0.0f, 1e-4f) << i;
        // The modulo pairs the end of chord 11 with the start of chord 0, which closes the ring.
        ExpectNear(lines[i].end, lines[(i + 1) % lines.size()].start);
        // 12 chords of a radius-2 circle: each 2 * 2 * sin(15 degrees) long.
        EXPECT_NEAR(Vector3::Distance(lines[i].start, lines[i].end), 4.0f * std::sin(engine::Mathf::PI / 12), 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Normals, DebugDrawCircle,
                         ::testing::Values(CircleCase{"Up", {0, 1, 0}}, CircleCase{"Forward", {0, 0, 1}},
                                           CircleCase{"Right", {1, 0, 0}}, CircleCase{"Slanted", {1, 1, 0}}),
                         [](const ::testing::TestParamInfo<CircleCase>& info) { return std::string(info.param.name); });

// Four segments give quarter turns, from (1, 0, 0) to (0, 0, 1) and on round. This pins the
// starting point and the direction, which the ring test above leaves open.
TEST_F(DebugDrawTest, ACircleAboutTheUpAxisStartsOnXAndTurnsTowardsZ) {
    Draw().DrawWireCircle({0, 0, 0}, {0, 1, 0}, 1.0f, Color::white(), 0, 4);
    const auto& lines = Draw().Lines();
    ASSERT_EQ(lines.size(), 4u);
    ExpectNear(lines[0].start, {1, 0, 0});
    ExpectNear(lines[0].end, {0, 0, 1});
    ExpectNear(lines[3].end, {1, 0, 0});
}

TEST_F(DebugDrawTest, OverlayLinesTakeTheOverlayColourOfTheMomentAndLastOneFrame) {
    Draw().SetOverlayColor(Color::red());
    Draw().DrawOverlayLine({0, 0, 0}, {1, 0, 0});
    Draw().SetOverlayColor(Color::blue());
    Draw().DrawOverlayArrow({0, 0, 0}, {0, 0, 1});
    Draw().DrawLine({0, 0, 0}, {0, 1, 0}, Color::green(), 10);

    auto overlay = Draw().LinesOn(DebugLineLayer::Overlay);
    // One line plus an arrow of three makes four; the green line is on the World layer and is
    // filtered out. Index 0 keeps red after the switch to blue, so the colour is taken when the
    // line is drawn.
    ASSERT_EQ(overlay.size(), 4u);
    EXPECT_EQ(overlay[0].color, Color::red());
    EXPECT_EQ(overlay[3].color, Color::blue());
    Frames(1);
    EXPECT_TRUE(Draw().LinesOn(DebugLineLayer::Overlay).empty());
    EXPECT_EQ(Draw().LinesOn(DebugLineLayer::World).size(), 1u);
}

} // namespace
