/*
 * Checks how per-frame timings become statistics by scene and by screen, and how long a change of
 * scene takes. Each test feeds made-up frames through one helper, which numbers them from 1 and
 * advances a wall clock held in the fixture, and then reads the result as JSON or as a list of
 * transitions. Since no real time is measured, the expected numbers follow exactly from the order
 * and length of the frames fed in.
 */
#include "app/FrameStats.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// The nominal length of a frame, handed over with each one; paced times count a shorter frame as
// this long.
constexpr double kFrame = 1.0 / 60;

/// Feeds frames one at a time on a wall clock of its own: each frame ends `total` seconds after the last.
class FrameStatsTest : public ::testing::Test {
protected:
    // Splits the frame into drawing and update, so drawing may not exceed total. The clock moves
    // on before the call because the statistics are given the time at which the frame ended.
    void Add(double total, app::FrameInfo info, double drawing = 0) {
        std::array<double, app::FrameStats::kPhaseCount> phases{};
        phases[app::FrameStats::Drawing] = drawing;
        phases[app::FrameStats::Update] = total - drawing;
        wall += total;
        stats.AddFrame(++frame, phases, true, wall, kFrame, info);
    }
    static app::FrameInfo On(const std::string& scene, const std::string& screen = "") {
        app::FrameInfo info;
        info.scene = scene;
        info.screen = screen;
        return info;
    }
    // A frame in which a scene became active, which counts as a load and not as a steady frame.
    // Passing false for takesInput describes a scene that is built but still covered.
    static app::FrameInfo Activated(const std::string& scene, bool takesInput = true) {
        app::FrameInfo info = On(scene);
        info.sceneActivated = true;
        info.takesInput = takesInput;
        return info;
    }
    // Parsing throws on malformed text, so a test that reads the JSON also fails if the output is
    // not valid.
    nlohmann::json Json() const { return nlohmann::json::parse(stats.ToJson()); }

    app::FrameStats stats;
    int64_t frame = 0;
    double wall = 0;
};

// Frame 1 loads Start and frames 2 to 4 are steady; frame 5 loads Game, 6 to 8 are steady and 9 is
// the snapshot. Start's longest steady frame is therefore number 3 with 3 ms, and Game's is number
// 7 with 9 ms.
TEST_F(FrameStatsTest, EachSceneKeepsItsBusiestSteadyFrameApartFromLoadsAndSnapshots) {
    Add(0.300, Activated("Start"));
    for (double ms : {1.0, 3.0, 2.0}) {
        Add(ms / 1000, On("Start"));
    }
    Add(0.500, Activated("Game"));
    Add(0.004, On("Game"), 0.003);
    app::FrameInfo result = On("Game", "Result");
    result.scriptLine = 12;
    Add(0.009, result, 0.006);
    Add(0.002, On("Game"));
    app::FrameInfo shot = On("Game");
    shot.capture = true;
    Add(0.040, shot);

    const nlohmann::json j = Json();
    const nlohmann::json& start = j["scenes"]["Start"];
    EXPECT_EQ(start["steady"]["frames"], 3);
    EXPECT_DOUBLE_EQ(start["steady"]["max_ms"], 3.0);
    EXPECT_EQ(start["steady"]["busiest_frame"], 3);
    EXPECT_DOUBLE_EQ(start["load"]["max_ms"], 300.0);
    // A kind of frame that never occurred in a scene has no entry, rather than one full of zeros.
    EXPECT_FALSE(start.contains("capture"));

    const nlohmann::json& game = j["scenes"]["Game"];
    EXPECT_EQ(game["steady"]["frames"], 3);
    EXPECT_DOUBLE_EQ(game["steady"]["max_ms"], 9.0);
    EXPECT_EQ(game["steady"]["busiest_frame"], 7);
    EXPECT_DOUBLE_EQ(game["steady"]["busiest_drawing_ms"], 6.0);
    EXPECT_EQ(game["load"]["busiest_frame"], 5);
    EXPECT_DOUBLE_EQ(game["capture"]["max_ms"], 40.0);
    EXPECT_EQ(game["capture"]["busiest_frame"], 9);
    // By screen: the popup's frame apart from the scene's own.
    EXPECT_EQ(game["screens"]["Result"]["frames"], 1);
    // Frames without a screen name are gathered under "scene": here 6 and 8, of 4 ms and 2 ms.
    EXPECT_EQ(game["screens"]["scene"]["frames"], 2);
    EXPECT_DOUBLE_EQ(game["screens"]["scene"]["max_ms"], 4.0);
    // Sorted from the longest down: frames 7, 6 and 8 with 9, 4 and 2 ms.
    ASSERT_EQ(game["busiest_steady"].size(), 3u);
    EXPECT_EQ(game["busiest_steady"][0]["frame"], 7);
    EXPECT_EQ(game["busiest_steady"][0]["screen"], "Result");
    EXPECT_EQ(game["busiest_steady"][2]["frame"], 8);
    EXPECT_EQ(game["busiest_steady"][0]["script_line"], 12);
    // Only the 9 ms frame is over the 8 ms budget; the 40 ms snapshot is no steady frame.
    EXPECT_EQ(game["over_8ms_by_script_line"], nlohmann::json({{"12", 1}}));

    // Over the run, the steady frames leave out the 500 ms load and the snapshot.
    EXPECT_DOUBLE_EQ(j["steady"]["max_ms"], 9.0);
    // The overall maximum does include loads, so it is frame 5.
    EXPECT_DOUBLE_EQ(j["max_ms"], 500.0);
}

// With no request recorded, the frame before the activation counts as the one that asked, here
// frame 3. The time runs from the end of that frame to the end of frame 4, so it is the 600 ms of
// the load. Activating the first scene is no change, hence a single transition.
TEST_F(FrameStatsTest, APlainLoadCountsFromTheFrameThatAskedForIt) {
    Add(0.300, Activated("Start"));
    Add(0.001, On("Start"));
    Add(0.002, On("Start")); // the bar reaches 1 here: the load applies at the next frame
    Add(0.600, Activated("Game"));
    const std::vector<app::FrameStats::Transition> changes = stats.Transitions();
    ASSERT_EQ(changes.size(), 1u);
    const auto& t = changes[0];
    EXPECT_EQ(t.from, "Start");
    EXPECT_EQ(t.to, "Game");
    EXPECT_EQ(t.requestFrame, 3);
    EXPECT_EQ(t.interactiveFrame, 4);
    EXPECT_TRUE(t.finished);
    EXPECT_DOUBLE_EQ(t.minLoadSeconds, 0);
    EXPECT_NEAR(t.wallSeconds, 0.600, 1e-9);
    EXPECT_NEAR(t.pacedSeconds, 0.600, 1e-9);
    EXPECT_NEAR(t.BeyondMinimum(), 0.600, 1e-9);
}

// Frame 2 asks for the change, 3 to 182 are covered, 183 activates the scene and 184 is the first
// to take input. The press's own 2 ms do not count, as time starts at the end of the asking frame.
TEST_F(FrameStatsTest, ALoadingScreenChangeEndsAtTheFirstFrameThatTakesInputLessItsMinimum) {
    Add(0.100, Activated("Home"));
    app::FrameInfo press = On("Home", "Result");
    press.request = app::FrameInfo::Request{"Game", 3.0};
    Add(0.002, press);
    app::FrameInfo covered = On("Home", "Loading");
    covered.takesInput = false;
    for (int i = 0; i < 180; ++i) {
        // A second request while the change is under way is dropped.
        covered.request = i == 10 ? std::optional(app::FrameInfo::Request{"Battle", 4.0}) : std::nullopt;
        Add(0.001, covered);
    }
    Add(0.400, Activated("Game", false)); // built, still covered
    Add(0.003, On("Game"));

    const std::vector<app::FrameStats::Transition> changes = stats.Transitions();
    ASSERT_EQ(changes.size(), 1u);
    const auto& t = changes[0];
    EXPECT_EQ(t.from, "Home");
    EXPECT_EQ(t.to, "Game");
    EXPECT_EQ(t.requestFrame, 2);
    EXPECT_EQ(t.interactiveFrame, 184);
    EXPECT_DOUBLE_EQ(t.minLoadSeconds, 3.0);
    // Headless frames run faster than real time: at real pace each lasts at least its frame time.
    EXPECT_NEAR(t.wallSeconds, 0.180 + 0.400 + 0.003, 1e-9);
    // Each frame counts as the longer of its real and nominal length: 180 frames of 1 ms become 3
    // s, the 400 ms load stays, and the last 3 ms become 1/60 s. Taking off the 3 s minimum leaves
    // about 417 ms.
    EXPECT_NEAR(t.pacedSeconds, 180 * kFrame + 0.400 + kFrame, 1e-9);
    EXPECT_NEAR(t.BeyondMinimum(), 0.400 + kFrame, 1e-9);

    const nlohmann::json j = Json();
    ASSERT_EQ(j["transitions"].size(), 1u);
    EXPECT_NEAR(j["transitions"][0]["beyond_min_ms"].get<double>(), (0.400 + kFrame) * 1000, 1e-6);
    EXPECT_FALSE(j["transitions"][0]["real_time"].get<bool>());
    // The activating frame names no screen and is a load, so just the 180 covered frames appear
    // here.
    EXPECT_EQ(j["scenes"]["Home"]["screens"]["Loading"]["frames"], 180);
}

// In real time no frame is stretched: 30 covered frames make 0.5 s and the load adds 0.3 s. Less
// the minimum of 0.5 s, 0.3 s remain. The activating frame takes input itself, so it also ends the
// change.
TEST_F(FrameStatsTest, InRealTimeTheLatencyIsTheWallTime) {
    stats.SetRealTime(true);
    Add(0.100, Activated("Home"));
    app::FrameInfo press = On("Home");
    press.request = app::FrameInfo::Request{"Game", 0.5};
    Add(0.002, press);
    app::FrameInfo covered = On("Home");
    covered.takesInput = false;
    for (int i = 0; i < 30; ++i) {
        Add(kFrame, covered); // a window frame lasts its frame time, sleep included
    }
    Add(0.300, Activated("Game"));
    const std::vector<app::FrameStats::Transition> changes = stats.Transitions();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].realTime);
    EXPECT_NEAR(changes[0].wallSeconds, 0.800, 1e-9);
    EXPECT_NEAR(changes[0].BeyondMinimum(), 0.300, 1e-9);
}

// The time so far is the two covered frames of 1 ms each. Values that exist only for a finished
// change are null in the JSON, so a reader cannot mistake them for a measured zero.
TEST_F(FrameStatsTest, AChangeStillUnderWayAtTheEndIsReportedUnfinished) {
    Add(0.100, Activated("Game"));
    app::FrameInfo press = On("Game");
    press.request = app::FrameInfo::Request{"Home", 3.0};
    Add(0.002, press);
    app::FrameInfo covered = On("Game");
    covered.takesInput = false;
    Add(0.001, covered);
    Add(0.001, covered);

    const std::vector<app::FrameStats::Transition> changes = stats.Transitions();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FALSE(changes[0].finished);
    EXPECT_EQ(changes[0].to, "Home");
    EXPECT_NEAR(changes[0].wallSeconds, 0.002, 1e-9);
    const nlohmann::json j = Json();
    EXPECT_TRUE(j["transitions"][0]["beyond_min_ms"].is_null());
    EXPECT_TRUE(j["transitions"][0]["interactive_frame"].is_null());
}

} // namespace
