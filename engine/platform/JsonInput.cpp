/*
 * Shared helpers for reading JSON with readable errors: a depth check, a tree parse, position and
 * cause formatting, and a range-checked integer read. Parse runs CheckDepth over the raw text
 * before the library sees it, then builds the tree through PlacedDomParser, which records the
 * failure position. Place and Cause turn that position and the library's exception into the final
 * message.
 */
#include "engine/platform/JsonInput.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

// The library's tree builder, with its error hook replaced so that every error, a number overflow included,
// ends the parse with its position instead of throwing.
class PlacedDomParser : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    explicit PlacedDomParser(Json& root) : json_sax_dom_parser(root, false) {}

    // Hides the base class's function rather than overriding a virtual one. It takes effect
    // because sax_parse is a template that calls the handler through its own type.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        if (!failed) {
            failed = true;
            this->position = position;
            cause = JsonInput::Cause(e);
        }
        return false;
    }

    bool failed = false;
    size_t position = 0;
    std::string cause;
};

} // namespace

std::optional<int64_t> JsonInput::WholeNumber(const Json& value, int64_t min, int64_t max) {
    // Must come first, since is_number_integer is also true for unsigned values.
    if (value.is_number_unsigned()) {
        uint64_t u = value.get<uint64_t>();
        // The sign test on max matters: -1 cast to unsigned would become the largest value and
        // admit everything. Comparing before the cast also keeps values above the int64 range from
        // wrapping.
        if (max >= 0 && u <= static_cast<uint64_t>(max) && static_cast<int64_t>(u) >= min) {
            return static_cast<int64_t>(u);
        }
        return std::nullopt;
    }
    if (value.is_number_integer()) {
        int64_t n = value.get<int64_t>();
        if (n >= min && n <= max) {
            return n;
        }
    }
    // Floats end here too, so 5.0 is not accepted as a whole number.
    return std::nullopt;
}

std::string JsonInput::Place(std::string_view text, size_t offset) {
    // Clamping lets an error at the end of the input be placed just past the last byte.
    offset = std::min(offset, text.size());
    size_t line =
        1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(offset), '\n'));
    size_t lineStart = text.rfind('\n', offset == 0 ? std::string_view::npos : offset - 1);
    size_t column = offset - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " + std::to_string(offset) +
           ")";
}

std::string JsonInput::Cause(const std::exception& e) {
    std::string_view what = e.what();
    // Drops the library's bracketed tag. This has to happen first, or the "parse error" test below
    // would not match.
    if (!what.empty() && what.front() == '[') {
        if (size_t close = what.find("] "); close != std::string_view::npos) {
            what.remove_prefix(close + 2);
        }
    }
    // "parse error at line 1, column 4: syntax error ...; last read: '...'": the place is given apart.
    if (what.starts_with("parse error")) {
        if (size_t colon = what.find(": "); colon != std::string_view::npos) {
            what.remove_prefix(colon + 2);
        }
    }
    if (size_t lastRead = what.find("; last read:"); lastRead != std::string_view::npos) {
        what = what.substr(0, lastRead);
    }
    return std::string(what.empty() ? std::string_view("unreadable") : what);
}

std::string JsonInput::CheckDepth(std::string_view text, std::string_view origin) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so \" does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxDepth) {
                return std::string(origin) + ": nesting deeper than " + std::to_string(MaxDepth) + " at " +
                       Place(text, i);
            }
        } else if (c == ']' || c == '}') {
            // Stops at zero so that surplus closing brackets cannot offset later opening ones;
            // reporting them is left to the parser.
            depth = std::max(0, depth - 1);
        }
    }
    return {};
}

bool JsonInput::Parse(std::string_view text, std::string_view origin, Json& out, std::string& error) {
    // `out` is null from the start and stays so on each failing path.
    out = nullptr;
    error = CheckDepth(text, origin);
    if (!error.empty()) {
        return false;
    }
    try {
        // The tree is built in a local and moved out only on success, so a partly built one never
        // reaches the caller.
        Json root;
        PlacedDomParser builder(root);
        bool ok = Json::sax_parse(text.begin(), text.end(), &builder);
        if (ok && !builder.failed) {
            out = std::move(root);
            return true;
        }
        // The library counts characters read; the fault is the last one of them.
        size_t offset = builder.position > 0 ? builder.position - 1 : 0;
        error = std::string(origin) + ": parse error at " + Place(text, offset) + ": " +
                (builder.failed ? builder.cause : std::string("unreadable"));
    } catch (const std::exception& e) {
        error = std::string(origin) + ": " + Cause(e);
    }
    out = nullptr;
    return false;
}

} // namespace engine
