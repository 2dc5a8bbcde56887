/*
 * Turns script text into numbers and dates, giving nullopt for input it rejects. The numeric
 * parsers share a helper that must consume the whole string, then apply their own ranges; the date
 * parser checks a fixed layout.
 */
#include "app/ScriptValues.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace app {

namespace {
template <class T> std::optional<T> Whole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first unusable character: "12x" yields 12 with ptr at the x, so only
    // ptr == end proves a full match.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}
} // namespace

std::optional<double> ParseScriptSeconds(const std::string& text) {
    std::optional<double> v = Whole<double>(text);
    // from_chars accepts "nan", which would pass both range comparisons, hence isfinite.
    if (!v || !std::isfinite(*v) || *v < 0 || *v > 1e6) {
        return std::nullopt;
    }
    return v;
}

std::optional<int64_t> ParseScriptFrames(const std::string& text) {
    std::optional<int64_t> v = Whole<int64_t>(text);
    if (!v || *v < 0 || *v > 100'000'000) {
        return std::nullopt;
    }
    return v;
}

std::optional<float> ParseScriptCoordinate(const std::string& text) {
    std::optional<double> v = Whole<double>(text);
    if (!v || !std::isfinite(*v) || std::fabs(*v) > 100000) {
        return std::nullopt;
    }
    return static_cast<float>(*v);
}

std::optional<engine::DateTime> ParseScriptDate(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The length test goes first to keep the indexing in bounds. Seconds of "3x" convert as 3 plus
    // tail x, giving 7, not 6.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) {
        return std::nullopt;
    }
    try {
        return engine::DateTime(y, mo, d, h, mi, s);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace app
