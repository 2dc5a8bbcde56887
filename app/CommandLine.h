#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// What the command line asks for.
struct CommandLine {
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::string dataDir;
    std::string sdkConfig;
    std::string screenshot;
    std::string script;
    std::string shotDir;
    std::string stats;
    /// A scene to start at instead of the start scene (pictures of one screen).
    std::string scene;
    bool render = false;
    std::optional<uint64_t> seed;
};

/// The outcome of reading the command line: the options, or the text to print and the exit code (0 for --help
/// and --version, 2 for a bad option or value, with a one-line message naming the option and the value).
struct ParseResult {
    CommandLine options;
    bool exit = false;
    int exitCode = 0;
    std::string output;
};

ParseResult ParseCommandLine(const std::vector<std::string>& args, const std::string& version);

} // namespace app
