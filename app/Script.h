#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

/// One line of an input script: its verb and its words; `rest` is the text after the verb's fixed words
/// (the TEXT of expect-text).
struct ScriptCommand {
    int line = 0;
    std::string text;
    std::string verb;
    std::vector<std::string> words;
    std::string rest;
};

struct Script {
    std::string file;
    std::vector<ScriptCommand> commands;
};

/// A script that cannot be read or has a malformed line; the message starts with FILE:LINE.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads a script: one command a line, `#` starts a comment, blank lines are skipped. Every line is checked
/// here (verb, word count, numbers, dates), so a run never stops halfway on a typing error.
Script ParseScript(const std::string& text, const std::string& file);
Script LoadScript(const std::string& path);

} // namespace app
