// Runs the real program as a player or a tester would: bad command lines, data directories, scripts, statistics.
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/Fixture.h"

namespace {

// An exit code of -1 means that the command could not be started or did not exit normally; a
// normal exit gives 0 to 255.
struct Outcome {
    int exitCode = -1;
    std::string out; // stdout and stderr together
};

// Wraps the text in single quotes, inside which the shell expands nothing. A quote within the text
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'. Empty text
// becomes '', so an empty argument still reaches the program as one.
std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

/// Runs the program with `args` (and `env` assignments before it), headless.
Outcome RunProgram(const std::vector<std::string>& args, const std::string& env = "") {
    // The value of env goes in unquoted, because the shell has to interpret it: it may hold
    // assignments or a prefix such as env -u HOME, which then runs the program itself.
    std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + env + " " + ShellQuote(GLIMMORA_BINARY);
    for (const std::string& a : args) {
        command += " " + ShellQuote(a);
    }
    command += " 2>&1";
    Outcome o;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return o;
    }
    char buffer[4096];
    size_t n = 0;
    // The output is read to its end before pclose, so a program that prints a lot does not block
    // on a full pipe.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        o.out.append(buffer, n);
    }
    const int status = pclose(pipe);
    // pclose returns a wait status and not the exit code itself, so the code has to be extracted
    // before it can be compared with 0, 1, 2 or 3.
    o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

/// The lines that are not log lines.
std::vector<std::string> MessageLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // Log lines are told by their first character, a bracket, or a space for lines that
        // continue one. A message of the program that began with either would be missed by the
        // tests that count messages. The check for an empty line comes first as it guards line[0].
        if (!line.empty() && line[0] != '[' && line[0] != ' ') {
            lines.push_back(line);
        }
    }
    return lines;
}

// Gives each test a temporary directory of its own and removes it afterwards, so logs, saves and
// scripts of one test cannot reach another.
class ProgramTest : public ::testing::Test {
protected:
    ProgramTest() : dir(testsupport::MakeTempDir()) {}
    ~ProgramTest() override { testsupport::RemoveTree(dir); }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = dir + "/" + name;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned and a program started with it.
        std::ofstream(path) << text;
        return path;
    }
    std::string dir;
};

// The message is a part that the program's single line must contain, not the whole line.
struct BadValueCase {
    std::vector<std::string> args;
    const char* message;
};

void PrintTo(const BadValueCase& c, std::ostream* os) {
    for (const std::string& a : c.args) {
        *os << a << " ";
    }
}

// Takes the parameter through WithParamInterface because ProgramTest already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class BadValue : public ProgramTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(BadValue, IsRefusedInOneLineWithExitCode2) {
    const Outcome o = RunProgram(GetParam().args);
    EXPECT_EQ(o.exitCode, 2) << o.out;
    const std::vector<std::string> lines = MessageLines(o.out);
    // Has to be an ASSERT: with no message line at all, lines[0] below would read past the end of
    // an empty vector.
    ASSERT_EQ(lines.size(), 1u) << o.out;
    EXPECT_NE(lines[0].find(GetParam().message), std::string::npos) << lines[0];
}

// The numeric cases cover text that is no number, a number with trailing text, a wrong sign and
// values out of range. 3000000000 is above the 32-bit signed maximum of 2147483647,
// 18446744073709551616 is 2 to the 64th, one more than a 64-bit unsigned number holds, and 1e400
// overflows a double. An option name where a value belongs counts as a missing value, so
// --data-dir is not swallowed by --frames.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, BadValue,
    ::testing::Values(
        BadValueCase{{"--frames", "abc"}, "--frames 'abc': expected a whole number"},
        BadValueCase{{"--frames", "-5"}, "--frames '-5'"}, BadValueCase{{"--frames", "10abc"}, "--frames '10abc'"},
        BadValueCase{{"--frames", "99999999999999999999"}, "--frames '99999999999999999999'"},
        BadValueCase{{"--frames", "3000000000"}, "--frames '3000000000'"},
        BadValueCase{{"--frames=1.5"}, "--frames '1.5'"}, BadValueCase{{"--seconds", "-3"}, "--seconds '-3'"},
        BadValueCase{{"--seconds", "nan"}, "--seconds 'nan'"},
        BadValueCase{{"--seconds", "1e400"}, "--seconds '1e400'"}, BadValueCase{{"--seed", "x"}, "--seed 'x'"},
        BadValueCase{{"--seed", "-1"}, "--seed '-1'"},
        BadValueCase{{"--seed", "18446744073709551616"}, "--seed '18446744073709551616'"},
        BadValueCase{{"--frames"}, "--frames: a value is missing"},
        BadValueCase{{"--headless", "--data-dir"}, "--data-dir: a value is missing"},
        BadValueCase{{"--frames", "--data-dir", "D"}, "--frames: a value is missing (found the option '--data-dir')"},
        BadValueCase{{"--data-dir", ""}, "--data-dir '': the value is empty"},
        BadValueCase{{"--frames", "1", "--seconds", "2"}, "excludes"}, BadValueCase{{"--fly"}, "--fly"},
        BadValueCase{{"stray"}, "stray"},
        BadValueCase{{"--headless", "--script", "/nonexistent/tour.script"}, "/nonexistent/tour.script"}),
    [](const ::testing::TestParamInfo<BadValueCase>& info) {
        // "--frames abc" reads as frames_abc; gtest names allow only letters, digits and underscores.
        std::string name;
        for (const std::string& a : info.param.args) {
            for (char c : a) {
                // The cast matters because isalnum is undefined for negative values, which a plain
                // char may hold.
                name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
            }
            name += '_';
        }
        // Repeats until no double underscore is left, as one replacement can leave another behind:
        // three become two, then one. The arguments --frames and abc first give __frames_abc_ and
        // end as _frames_abc_.
        while (name.find("__") != std::string::npos) {
            name.replace(name.find("__"), 2, "_");
        }
        // The index in front keeps the names unique, which gtest requires, even where different
        // arguments reduce to the same letters.
        return std::to_string(info.index) + name;
    });

TEST_F(ProgramTest, HelpListsEveryOptionAndVersionPrintsIt) {
    const Outcome help = RunProgram({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option :
         {"--headless", "--frames", "--seconds", "--data-dir", "--seed", "--sdk-config", "--screenshot", "--script",
          "--shot-dir", "--stats", "--scene", "--render", "--version"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const Outcome version = RunProgram({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // Compares the complete output, stderr included, so --version may not print a log line either.
    // The expected text has to change together with the program's version.
    EXPECT_EQ(version.out, "glimmora 1.0.3\n");
}

TEST_F(ProgramTest, AnUnusableDataDirectoryStopsTheStartWithExitCode1) {
    const std::string file = Write("plain-file", "x");
    // An empty dataDir means that the option is left out, not that it is passed empty. The last
    // case needs this: with HOME and XDG_DATA_HOME removed by env -u, the program has no default
    // directory to fall back on.
    const struct {
        std::string dataDir;
        std::string env;
        const char* message;
    } cases[] = {
        {file, "", "it is a file, not a directory"},
        {file + "/below", "", "Not a directory"},
        {"/proc/glimmora-data", "", "/proc/glimmora-data cannot be used"},
        {"", "env -u HOME -u XDG_DATA_HOME", "neither HOME nor XDG_DATA_HOME"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--frames", "1"};
        if (!c.dataDir.empty()) {
            args.insert(args.end(), {"--data-dir", c.dataDir});
        }
        const Outcome o = RunProgram(args, c.env);
        EXPECT_EQ(o.exitCode, 1) << c.dataDir << o.out;
        const std::vector<std::string> lines = MessageLines(o.out);
        ASSERT_EQ(lines.size(), 1u) << o.out;
        EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    }
    // The program runs in the test's working directory, so a path built from a missing HOME would
    // show up here as a relative one.
    EXPECT_FALSE(std::filesystem::exists(".local/share"));
}

TEST_F(ProgramTest, TheLogKeepsTheCurrentAndThePreviousRun) {
    // Three runs are the fewest that could leave a second old log behind: the third has to drop
    // the first run's log instead of moving it to glimmora.log.2.
    for (int run = 0; run < 3; ++run) {
        ASSERT_EQ(RunProgram({"--headless", "--frames", std::to_string(run + 1), "--data-dir", dir}).exitCode, 0);
    }
    EXPECT_TRUE(std::filesystem::exists(dir + "/glimmora.log"));
    EXPECT_TRUE(std::filesystem::exists(dir + "/glimmora.log.1"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/glimmora.log.2"));
}

TEST_F(ProgramTest, AFailingExpectationEndsTheRunWithExit3AndItsFileAndLine) {
    const std::string script = Write("check.script", "frames 2\n# the start scene is up\nexpect-scene NoSuchScene\n"
                                                     "quit\n");
    const Outcome o = RunProgram({"--headless", "--data-dir", dir + "/data", "--script", script});
    EXPECT_EQ(o.exitCode, 3) << o.out;
    EXPECT_NE(o.out.find(script + ":3: expect-scene NoSuchScene: expected scene 'NoSuchScene'; found active scene "
                                  "'StartScene'"),
              std::string::npos)
        << o.out;
}

TEST_F(ProgramTest, AMalformedScriptIsRefusedBeforeTheRun) {
    // The first command is valid and the second is not, which pins down the line number in the
    // message. The exit code is 2, as for a bad command line, and not the 3 of an expectation that
    // failed during a run.
    const std::string script = Write("bad.script", "wait 1\nwiggle\n");
    const Outcome o = RunProgram({"--headless", "--data-dir", dir + "/data", "--script", script});
    EXPECT_EQ(o.exitCode, 2);
    EXPECT_NE(o.out.find(script + ":2: unknown command 'wiggle'"), std::string::npos) << o.out;
}

TEST_F(ProgramTest, AScriptThatEndsWithoutQuitRunsOnToTheFrameLimit) {
    // The script is done after 3 frames and a shot, yet the run must go on to all 20. The shot's
    // relative name is resolved against --shot-dir.
    const std::string script = Write("short.script", "frames 3\nshot a.png\n");
    const Outcome o = RunProgram(
        {"--headless", "--data-dir", dir + "/data", "--script", script, "--frames", "20", "--shot-dir", dir});
    EXPECT_EQ(o.exitCode, 0) << o.out;
    EXPECT_NE(o.out.find("shot written to " + dir + "/a.png"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("ran 20 frames"), std::string::npos) << o.out;
}

TEST_F(ProgramTest, SceneStartsAtANamedSceneAndRefusesAnUnknownOne) {
    // Exit code 0 is proof enough that the control was found, because a failing expectation would
    // give 3.
    const std::string script = Write("sheet.script", "frames 2\nexpect Card/Close\nquit\n");
    const Outcome sheet =
        RunProgram({"--headless", "--data-dir", dir + "/data", "--scene", "KitSheet.ru", "--script", script});
    EXPECT_EQ(sheet.exitCode, 0) << sheet.out;
    const Outcome unknown = RunProgram({"--headless", "--data-dir", dir + "/data", "--scene", "Nowhere"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.out.find("no scene named Nowhere"), std::string::npos) << unknown.out;
}

TEST_F(ProgramTest, StatsDescribeEveryFrameAndItsPhases) {
    const std::string stats = dir + "/stats.json";
    const Outcome o =
        RunProgram({"--headless", "--render", "--frames", "12", "--data-dir", dir + "/data", "--stats", stats});
    ASSERT_EQ(o.exitCode, 0) << o.out;
    std::ifstream in(stats);
    // As j is const, reading a missing key with [] is undefined, whereas at() throws. The checks
    // therefore use at() or contains() for a key before going through it with [].
    const nlohmann::json j = nlohmann::json::parse(in);
    EXPECT_EQ(j.at("frames"), 12);
    for (const char* key : {"mean_ms", "median_ms", "p99_ms", "max_ms"}) {
        EXPECT_GT(j.at(key).get<double>(), 0) << key;
    }
    EXPECT_LE(j.at("median_ms").get<double>(), j.at("p99_ms").get<double>());
    EXPECT_LE(j.at("p99_ms").get<double>(), j.at("max_ms").get<double>());
    const int64_t slowest = j.at("slowest_frame");
    // Frames are numbered from 1, so 12 is a valid number here and 0 is not.
    EXPECT_GE(slowest, 1);
    EXPECT_LE(slowest, 12);
    for (const char* phase : {"update", "tweens", "layout", "drawing", "present"}) {
        ASSERT_TRUE(j.at("phases").contains(phase)) << phase;
        EXPECT_GE(j["phases"][phase].at("max_ms").get<double>(), 0) << phase;
    }
    // Drawing a 1080 x 1920 frame is real work; headless without a window there is nothing to present.
    EXPECT_GT(j["phases"]["drawing"]["mean_ms"].get<double>(), 0);
    EXPECT_EQ(j["phases"]["present"]["max_ms"].get<double>(), 0);
    EXPECT_GT(j.at("peak_rss_mb").get<double>(), 1);
    EXPECT_GT(j.at("startup_to_first_frame_ms").get<double>(), 0);

    // Without --render nothing is drawn, so there is no first drawn frame.
    ASSERT_EQ(RunProgram({"--headless", "--frames", "3", "--data-dir", dir + "/data", "--stats", stats}).exitCode, 0);
    // The second run wrote to the same path, so the file is opened afresh; the values in j stay
    // those of the first run and can be compared with the new ones.
    std::ifstream again(stats);
    const nlohmann::json k = nlohmann::json::parse(again);
    EXPECT_EQ(k.at("frames"), 3);
    EXPECT_TRUE(k.at("startup_to_first_frame_ms").is_null());
    // Sets the longest drawing phase without --render against the average one with it. That leaves
    // room for a little overhead in a phase that draws nothing, where a check for exactly 0 could
    // fail.
    EXPECT_LT(k["phases"]["drawing"]["max_ms"].get<double>(), j["phases"]["drawing"]["mean_ms"].get<double>());
}

TEST_F(ProgramTest, StatsTellTheScenesApartAndTimeTheChangeBetweenThem) {
    // An empty data directory: the loading bar, then the first play's scene, loaded straight away.
    const std::string script = Write("first.script", "until-scene GameScene 30\nframes 5\nquit\n");
    const std::string stats = dir + "/stats.json";
    const Outcome o = RunProgram({"--headless", "--data-dir", dir + "/data", "--script", script, "--stats", stats});
    ASSERT_EQ(o.exitCode, 0) << o.out;
    std::ifstream in(stats);
    const nlohmann::json j = nlohmann::json::parse(in);
    const nlohmann::json& scenes = j.at("scenes");
    // These two must be ASSERTs, because the lookups below use [] on a const object and need the
    // keys to exist.
    ASSERT_TRUE(scenes.contains("StartScene")) << scenes.dump();
    ASSERT_TRUE(scenes.contains("GameScene")) << scenes.dump();
    EXPECT_EQ(scenes["StartScene"]["load"]["frames"], 1);
    EXPECT_EQ(scenes["StartScene"]["load"]["busiest_frame"], 1);
    EXPECT_EQ(scenes["GameScene"]["load"]["frames"], 1);
    EXPECT_GT(scenes["StartScene"]["steady"]["frames"].get<int>(), 10);
    // The 2 stands for the one load frame of each scene. The script takes no shot, so steady and
    // load frames together must make up the whole run, with none lost or counted twice.
    EXPECT_EQ(scenes["GameScene"]["steady"]["frames"].get<int>() + scenes["StartScene"]["steady"]["frames"].get<int>() +
                  2,
              j.at("frames").get<int>());
    // The frames tell which script line they ran under.
    EXPECT_EQ(scenes["StartScene"]["busiest_steady"][0]["script_line"], 1);

    // The start scene's own activation is not a change, which leaves one transition for two loads.
    ASSERT_EQ(j.at("transitions").size(), 1u) << j["transitions"].dump();
    const nlohmann::json& change = j["transitions"][0];
    EXPECT_EQ(change["from"], "StartScene");
    EXPECT_EQ(change["to"], "GameScene");
    EXPECT_TRUE(change["finished"].get<bool>());
    EXPECT_EQ(change["min_load_ms"].get<double>(), 0);
    // A plain load has no loading screen and so no minimum time: it is applied in the frame after
    // the one that asked, and that frame already takes input. It is also the new scene's single
    // load frame, which the next check confirms.
    EXPECT_EQ(change["interactive_frame"].get<int64_t>(), change["request_frame"].get<int64_t>() + 1);
    EXPECT_EQ(change["interactive_frame"], scenes["GameScene"]["load"]["busiest_frame"]);
    EXPECT_GT(change["beyond_min_ms"].get<double>(), 0);
}

} // namespace
