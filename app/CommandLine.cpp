/*
 * Turns the argument list into a ParseResult that holds either the filled-in options or a text to
 * print with an exit code. The numeric options are first taken as plain text and converted only
 * after CLI11 has parsed, so their faults get messages written here. A pass over the raw arguments
 * runs before the library and reports missing or empty values. Faults and the help and version
 * requests travel as exceptions to the handlers at the end of ParseCommandLine, which turn them
 * into results.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include <CLI/CLI.hpp>

namespace app {

namespace {

// The count is held in 64 bits but capped at the 32-bit maximum: 2147483647 is accepted,
// 2147483648 is refused with a message.
constexpr int64_t kMaxFrames = std::numeric_limits<int32_t>::max();
constexpr double kMaxSeconds = 1e7;

// Not derived from std::exception, so it must be caught by its own type, as ParseCommandLine does.
struct BadValue {
    std::string message;
};

std::string Quote(const std::string& value) {
    return "'" + value + "'";
}

int64_t ParseFrames(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars skips no white space and takes no leading plus, so " 5" and "+5" fail. "12x"
    // parses as 12 but leaves ptr at the x, and the comparison with end refuses it.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < 0 || value > kMaxFrames) {
        throw BadValue{"--frames " + Quote(text) + ": expected a whole number from 0 to " + std::to_string(kMaxFrames)};
    }
    return value;
}

double ParseSeconds(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars also reads "inf" and "nan". NaN would slip through both range comparisons, since
    // each is false for it, so isfinite has to refuse it. "1e3" is accepted as 1000.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0 || value > kMaxSeconds) {
        throw BadValue{"--seconds " + Quote(text) + ": expected a number of seconds from 0 to 10000000"};
    }
    return value;
}

uint64_t ParseSeed(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Signs are refused outright. A number above 18446744073709551615 sets ec to an out-of-range
    // error rather than wrapping round.
    if (text.empty() || text[0] == '-' || text[0] == '+' || ec != std::errc() || ptr != end) {
        throw BadValue{"--seed " + Quote(text) + ": expected a whole number from 0 to " +
                       std::to_string(std::numeric_limits<uint64_t>::max())};
    }
    return value;
}

/// An option name written as `--name` or `--name=value`.
std::string OptionName(const std::string& arg) {
    // Without an equals sign find returns npos and the whole argument is kept; "--seed=5" gives
    // "--seed".
    return arg.substr(0, arg.find('='));
}

} // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args, const std::string& version) {
    ParseResult result;
    // CLI11 writes through this reference straight into the result, so a result that asks for an
    // exit can still carry options read before the fault.
    CommandLine& o = result.options;
    std::string frames, seconds, seed;

    CLI::App cli{"Glimmora, a dress-up and make-up game. Opens a window when a display exists, else runs headless.",
                 "glimmora"};
    cli.set_version_flag("--version", "glimmora " + version, "Print the version and exit.");
    cli.add_flag("--headless", o.headless, "Run without a window, on a fixed frame time of 1/60 s.");
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after N frames.")->type_name("N");
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Stop after S seconds of game time.")->type_name("S");
    // Giving both limits makes the library throw a ParseError, which ends in exit code 2.
    framesOpt->excludes(secondsOpt);
    cli.add_option("--data-dir", o.dataDir,
                   "Keep saved state, preferences and the log in DIR (default $XDG_DATA_HOME/com.sorvane.glimmora).")
        ->type_name("DIR");
    cli.add_option("--seed", seed, "Seed of the random streams (default 20270101).")->type_name("N");
    cli.add_option("--sdk-config", o.sdkConfig, "Read the simulated services' outcomes from FILE.")->type_name("FILE");
    cli.add_option("--screenshot", o.screenshot, "Write the last frame to PATH as PNG.")->type_name("PATH");
    cli.add_option("--script", o.script, "Play the scripted input of FILE (see the README for its commands).")
        ->type_name("FILE");
    cli.add_option("--shot-dir", o.shotDir, "Where the script's relative shot paths go (default: the data directory).")
        ->type_name("DIR");
    cli.add_option("--stats", o.stats, "Write frame-time statistics as JSON to FILE at exit.")->type_name("FILE");
    cli.add_option("--scene", o.scene, "Start at scene NAME instead of the start scene.")->type_name("NAME");
    cli.add_flag("--render", o.render, "Draw every headless frame, so that statistics include drawing.");

    // CLI11 would take a following option as a missing value or as a stray argument; name the real fault.
    std::set<std::string> valued;
    for (const CLI::Option* opt : cli.get_options()) {
        // Flags expect no items and stay out of the set, so an option may directly follow
        // --headless or --render.
        if (opt->get_items_expected_min() > 0 && !opt->get_lnames().empty()) {
            valued.insert("--" + opt->get_lnames().front());
        }
    }
    try {
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            // Only the bare form is examined here; "--seed=5" is not in the set and is left to the
            // library.
            if (valued.count(arg) == 0) {
                continue;
            }
            if (i + 1 >= args.size()) {
                throw BadValue{arg + ": a value is missing"};
            }
            const std::string& next = args[i + 1];
            // Two dashes mark the next argument as an option. A value such as "-5" passes this
            // test and goes on to the library.
            if (next.rfind("--", 0) == 0) {
                throw BadValue{arg + ": a value is missing (found the option " + Quote(OptionName(next)) + ")"};
            }
            if (next.empty()) {
                throw BadValue{arg + " '': the value is empty"};
            }
            ++i;
        }
        // CLI11's vector overload takes the arguments from the back, so "--seed", "7" has to be
        // handed over as "7", "--seed".
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        cli.parse(reversed);
        // The count also catches an option given with an empty text, which ParseFrames then
        // refuses. When the option is absent the optional stays unset.
        if (!frames.empty() || framesOpt->count() > 0) {
            o.frames = ParseFrames(frames);
        }
        if (!seconds.empty() || secondsOpt->count() > 0) {
            o.seconds = ParseSeconds(seconds);
        }
        if (cli.count("--seed") > 0) {
            o.seed = ParseSeed(seed);
        }
        for (const auto& [name, value] : {std::pair{"--data-dir", &o.dataDir},
                                          {"--sdk-config", &o.sdkConfig},
                                          {"--screenshot", &o.screenshot},
                                          {"--script", &o.script},
                                          {"--shot-dir", &o.shotDir},
                                          {"--stats", &o.stats}}) {
            // Covers an empty value that did not come as a separate argument. Left alone, it would
            // look the same as an option that was not given, because these strings are empty by
            // default.
            if (cli.count(name) > 0 && value->empty()) {
                throw BadValue{std::string(name) + " '': the value is empty"};
            }
        }
    } catch (const CLI::CallForHelp&) {
        // CLI11 reports help and version requests by throwing types derived from ParseError, so
        // these two handlers must stand before that one. The exit code keeps its default of 0.
        result.exit = true;
        result.output = cli.help();
        return result;
    } catch (const CLI::CallForVersion&) {
        result.exit = true;
        result.output = "glimmora " + version + "\n";
        return result;
    } catch (const CLI::ParseError& e) {
        result.exit = true;
        result.exitCode = 2;
        result.output = std::string("glimmora: ") + e.what() + " (see glimmora --help)\n";
        return result;
    } catch (const BadValue& bad) {
        result.exit = true;
        result.exitCode = 2;
        result.output = "glimmora: " + bad.message + "\n";
        return result;
    }
    return result;
}

} // namespace app
