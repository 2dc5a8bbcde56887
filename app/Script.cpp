/*
 * Turns the text of an input script into a list of commands and stops at the first malformed line
 * with an error naming file and line. LoadScript reads the file and hands its text to ParseScript,
 * which cuts a line into verb and words, compares their number with the verb's entry in a table,
 * and then has the values checked. That order matters, because the value check indexes required
 * words without testing that they exist.
 */
#include "app/Script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "app/ScriptValues.h"

namespace app {

namespace {

// With restIsText the last of maxWords takes the remaining line, blanks included: expect-text (2)
// has one fixed word before its TEXT, shot (1) has none.
struct Shape {
    size_t minWords;
    size_t maxWords; // words after the verb; a TEXT rest counts as one
    bool restIsText;
};

const std::map<std::string, Shape, std::less<>>& Shapes() {
    static const std::map<std::string, Shape, std::less<>> shapes = {
        {"wait", {1, 1, false}},        {"frames", {1, 1, false}},     {"until", {1, 2, false}},
        {"until-scene", {1, 2, false}}, {"tap", {1, 1, false}},        {"tap-at", {2, 2, false}},
        {"hold", {2, 2, false}},        {"drag", {2, 3, false}},       {"drag-at", {4, 5, false}},
        {"swipe", {2, 2, false}},       {"shot", {1, 1, true}},        {"expect-scene", {1, 1, false}},
        {"expect", {1, 1, false}},      {"expect-not", {1, 1, false}}, {"expect-text", {2, 2, true}},
        {"pause", {0, 0, false}},       {"resume", {0, 0, false}},     {"date", {1, 1, false}},
        {"network", {1, 1, false}},     {"quit", {0, 0, false}},
    };
    return shapes;
}

// '\r' counts as a blank because LoadScript reads in binary mode, where a file with CRLF line ends
// keeps it.
std::string Trim(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string_view::npos) {
        return {};
    }
    const size_t b = s.find_last_not_of(" \t\r");
    return std::string(s.substr(a, b - a + 1));
}

/// Splits off `count` words; what follows is the rest of the line.
std::vector<std::string> Words(const std::string& line, size_t count, std::string& rest) {
    std::vector<std::string> words;
    size_t pos = 0;
    while (words.size() < count) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) {
            break;
        }
        const size_t end = line.find_first_of(" \t", pos);
        words.push_back(line.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        pos = end == std::string::npos ? line.size() : end;
    }
    // pos is npos when the line ran out of words; the minimum turns that into the line's end,
    // since substr throws for a start beyond the size.
    rest = Trim(std::string_view(line).substr(std::min(pos, line.size())));
    return words;
}

// Needs the word count checked first. A verb without a branch here has no word whose format can be
// tested before the run.
void Check(const ScriptCommand& c, const std::string& file) {
    auto fail = [&](const std::string& why) {
        throw ScriptError(file + ":" + std::to_string(c.line) + ": " + why + ": " + c.text);
    };
    auto seconds = [&](size_t i) {
        // A missing word passes: the times of until, until-scene, drag and drag-at are optional,
        // and the runner puts in a default.
        if (i < c.words.size() && !ParseScriptSeconds(c.words[i])) {
            fail("'" + c.words[i] + "' is not a number of seconds of 0 or more");
        }
    };
    auto coordinate = [&](size_t i) {
        if (!ParseScriptCoordinate(c.words[i])) {
            fail("'" + c.words[i] + "' is not a reference-frame coordinate");
        }
    };
    const std::string& v = c.verb;
    if (v == "wait" || v == "hold") {
        seconds(v == "wait" ? 0 : 1);
    } else if (v == "frames") {
        if (!ParseScriptFrames(c.words[0])) {
            fail("'" + c.words[0] + "' is not a whole number of frames of 0 or more");
        }
    } else if (v == "until" || v == "until-scene") {
        seconds(1);
    } else if (v == "tap-at") {
        coordinate(0);
        coordinate(1);
    } else if (v == "drag") {
        seconds(2);
    } else if (v == "drag-at") {
        for (size_t i = 0; i < 4; ++i) {
            coordinate(i);
        }
        seconds(4);
    } else if (v == "swipe") {
        if (c.words[1] != "left" && c.words[1] != "right") {
            fail("the direction is left or right, not '" + c.words[1] + "'");
        }
    } else if (v == "date") {
        if (!ParseScriptDate(c.words[0])) {
            fail("'" + c.words[0] + "' is not a local time YYYY-MM-DDTHH:MM:SS");
        }
    } else if (v == "network") {
        if (c.words[0] != "none" && c.words[0] != "carrier" && c.words[0] != "wifi") {
            fail("the network is none, carrier or wifi, not '" + c.words[0] + "'");
        }
    }
}

} // namespace

Script ParseScript(const std::string& text, const std::string& file) {
    Script script;
    script.file = file;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before empty lines are skipped, so messages give the line's number in the file.
        ++number;
        // A '#' cuts the line wherever it stands, so neither a TEXT nor a shot's file name can
        // contain one.
        const size_t hash = raw.find('#');
        const std::string line = Trim(hash == std::string::npos ? raw : raw.substr(0, hash));
        if (line.empty()) {
            continue;
        }
        ScriptCommand c;
        c.line = number;
        c.text = line;
        std::string rest;
        c.verb = Words(line, 1, rest).front();
        auto shape = Shapes().find(c.verb);
        if (shape == Shapes().end()) {
            throw ScriptError(file + ":" + std::to_string(number) + ": unknown command '" + c.verb + "'");
        }
        const Shape& s = shape->second;
        // 'expect-text Title Hi  you' has 1 fixed word: Words returns 'Title' and leaves 'Hi
        // you', inner blanks kept, as second word and rest. 'tap A B' has 1 as well, but there the
        // leftover 'B' is an error.
        const size_t fixed = s.restIsText ? s.maxWords - 1 : s.maxWords;
        std::string after;
        c.words = Words(rest, fixed, after);
        if (s.restIsText) {
            // An empty TEXT is not added, so the count check below reports it as too few words.
            if (!after.empty()) {
                c.words.push_back(after);
            }
            c.rest = after;
        } else if (!after.empty()) {
            throw ScriptError(file + ":" + std::to_string(number) + ": too many words: " + line);
        }
        if (c.words.size() < s.minWords) {
            throw ScriptError(file + ":" + std::to_string(number) + ": too few words: " + line);
        }
        Check(c, file);
        script.commands.push_back(std::move(c));
    }
    return script;
}

Script LoadScript(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ScriptError(path + ": cannot read the script");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), path);
}

} // namespace app
