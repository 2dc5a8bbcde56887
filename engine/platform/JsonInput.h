#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// Reading JSON that comes from outside the game (settings, server files, content tables): one place for the
/// nesting limit and for error reports that say where the text is wrong. Nothing here throws.
class JsonInput {
public:
    /// Deeper nesting is refused before any tree is built, so no later walk of a value can run out of stack.
    static constexpr int MaxDepth = 64;

    /// Parses `text` into `out`. On failure `out` is null and `error` reads "<origin>: parse error at line L,
    /// column C (byte B): <cause>"; every error of the JSON library is caught.
    static bool Parse(std::string_view text, std::string_view origin, nlohmann::json& out, std::string& error);
    /// The error for the first place where nesting passes MaxDepth ("<origin>: nesting deeper than 64 at ..."),
    /// or empty when the text stays within it. Brackets inside strings do not count.
    static std::string CheckDepth(std::string_view text, std::string_view origin);
    /// The value as a whole number within [min, max]; nothing for another kind, a fraction or a number out of
    /// range (an unsigned one above the signed range included, which a signed read would wrap).
    static std::optional<int64_t> WholeNumber(const nlohmann::json& value, int64_t min, int64_t max);
    /// "line L, column C (byte B)" of the 0-based byte `offset` into `text` (clamped to its end).
    static std::string Place(std::string_view text, size_t offset);
    /// The library's message without its tag, its own place and the text it last read (which may be a secret).
    static std::string Cause(const std::exception& e);
};

} // namespace engine
