/*
 * Parses integers, doubles and booleans from text by .NET-like rules, without depending on the C
 * locale. Each kind has a Try form that returns false on bad input and a throwing form built on
 * the same parser. Integers share one digit loop that tells malformed text from values out of
 * range. Doubles are first rewritten from the culture's symbols into plain notation and then
 * handed to std::from_chars.
 */
#include "engine/base/Parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/base/Exception.h"

namespace engine {

namespace {
// Covers the space and the ASCII control characters from tab to carriage return. Bytes of
// multi-byte characters never match, whether char is signed or not.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns a view into the caller's text, so nothing is copied and the text must outlive the
// result.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsWhite(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Folds only A to Z; other bytes, including accented letters in UTF-8, must match exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') {
            x = static_cast<char>(x - 'A' + 'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != y) {
            return false;
        }
    }
    return true;
}

// Malformed and out-of-range text stay apart so the throwing parsers can pick the exception; the
// Try functions treat both as failure.
enum class IntResult { Ok, Format, Overflow };

// The magnitude limit is max for '+' and max + 1 for '-', so the minimum value parses.
IntResult ParseInteger(std::string_view text, uint64_t limitPositive, bool& negative, uint64_t& magnitude) {
    text = Trim(text);
    negative = false;
    magnitude = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return IntResult::Format;
    }
    // For Int32 this is 2147483647, or 2147483648 after a minus sign.
    uint64_t limit = limitPositive + (negative ? 1 : 0);
    bool overflow = false;
    for (char c : text) {
        if (!IsDigit(c)) {
            return IntResult::Format; // junk wins over overflow, as in .NET
        }
        uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, so the magnitude never wraps. With limit 2147483647 and
        // magnitude 214748364, digit 7 allows up to 214748364 and passes, while digit 8 allows
        // only 214748363 and overflows. The loop then goes on just to look for junk.
        if (!overflow && magnitude > (limit - digit) / 10) {
            overflow = true;
        }
        if (!overflow) {
            magnitude = magnitude * 10 + digit;
        }
    }
    return overflow ? IntResult::Overflow : IntResult::Ok;
}

template <typename T> IntResult ParseSigned(std::string_view text, T& result) {
    bool negative;
    uint64_t magnitude;
    result = 0;
    IntResult r = ParseInteger(text, static_cast<uint64_t>(std::numeric_limits<T>::max()), negative, magnitude);
    if (r == IntResult::Ok) {
        // Negating in unsigned arithmetic avoids signed overflow at the minimum: for 2147483648
        // the low 32 bits of the result are those of -2147483648.
        result = negative ? static_cast<T>(0 - magnitude) : static_cast<T>(magnitude);
    }
    return r;
}

template <typename T> T ParseSignedOrThrow(std::string_view text, const char* typeName) {
    T result;
    switch (ParseSigned(text, result)) {
    case IntResult::Ok:
        return result;
    case IntResult::Overflow:
        throw OverflowException(std::string("Value was either too large or too small for an ") + typeName + ".");
    case IntResult::Format:
        break;
    }
    throw FormatException("The input string '" + std::string(text) + "' was not in a correct format.");
}

// An empty token never matches; otherwise an empty group separator would match without advancing
// and loop forever. pos must not exceed the text's size, or substr throws.
bool MatchAt(std::string_view text, size_t pos, std::string_view token) {
    return !token.empty() && text.substr(pos, token.size()) == token;
}

// Compares the whole trimmed text, sign included, and leaves result alone when nothing matches.
bool ParseSpecialSymbol(std::string_view text, double& result, const Culture& c) {
    if (EqualsIgnoreCase(text, c.positiveInfinitySymbol) ||
        EqualsIgnoreCase(text, c.positiveSign + c.positiveInfinitySymbol)) {
        result = std::numeric_limits<double>::infinity();
        return true;
    }
    if (EqualsIgnoreCase(text, c.negativeInfinitySymbol)) {
        result = -std::numeric_limits<double>::infinity();
        return true;
    }
    if (EqualsIgnoreCase(text, c.nanSymbol) || EqualsIgnoreCase(text, c.positiveSign + c.nanSymbol) ||
        EqualsIgnoreCase(text, c.negativeSign + c.nanSymbol)) {
        result = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    return false;
}
} // namespace

bool TryParseInt32(std::string_view text, int32_t& result) {
    return ParseSigned(text, result) == IntResult::Ok;
}
int32_t ParseInt32(std::string_view text) {
    return ParseSignedOrThrow<int32_t>(text, "Int32");
}
bool TryParseInt64(std::string_view text, int64_t& result) {
    return ParseSigned(text, result) == IntResult::Ok;
}
int64_t ParseInt64(std::string_view text) {
    return ParseSignedOrThrow<int64_t>(text, "Int64");
}

// Failure leaves result at 0. A value too large or too small for a double still succeeds, as
// infinity or zero.
bool TryParseDouble(std::string_view text, double& result, const Culture& c) {
    result = 0;
    std::string_view s = Trim(text);
    if (s.empty()) {
        return false;
    }
    // Rebuild the number in the one form std::from_chars reads: [-]digits[.digits][e[-]digits].
    std::string clean;
    size_t pos = 0;
    bool negative = false;
    if (MatchAt(s, pos, c.negativeSign)) {
        negative = true;
        pos += c.negativeSign.size();
    } else if (MatchAt(s, pos, c.positiveSign)) {
        pos += c.positiveSign.size();
    }
    // Only the minus is copied, because from_chars rejects a leading plus.
    if (negative) {
        clean += '-';
    }
    int digits = 0;
    int significantExponent = 0; // decimal exponent of the first non-zero digit, to tell overflow from underflow
    bool nonZeroSeen = false;
    while (pos < s.size()) {
        if (IsDigit(s[pos])) {
            if (s[pos] != '0') {
                nonZeroSeen = true;
            }
            // Counts integer digits from the first non-zero one: 123.4 gives 3 and 0.5 gives 0.
            // Below, each zero between the point and the first non-zero digit subtracts one, so
            // 0.05 gives -1.
            if (nonZeroSeen) {
                ++significantExponent;
            }
            clean += s[pos++];
            ++digits;
        } else if (digits > 0 && MatchAt(s, pos, c.groupSeparator) && !MatchAt(s, pos, c.decimalSeparator)) {
            // Separators are dropped wherever they follow a digit, without checking group sizes:
            // with a comma, both 1,234 and 1,2,34 read as 1234. If both separators are the same
            // symbol, the decimal one wins.
            pos += c.groupSeparator.size();
        } else {
            break;
        }
    }
    if (MatchAt(s, pos, c.decimalSeparator)) {
        pos += c.decimalSeparator.size();
        clean += '.';
        while (pos < s.size() && IsDigit(s[pos])) {
            if (!nonZeroSeen) {
                if (s[pos] != '0') {
                    nonZeroSeen = true;
                } else {
                    --significantExponent;
                }
            }
            clean += s[pos++];
            ++digits;
        }
    }
    // Text without digits can only be an infinity or NaN symbol. The full text is passed on
    // because those symbols are matched along with their sign.
    if (digits == 0) {
        return ParseSpecialSymbol(s, result, c);
    }
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        size_t at = pos + 1;
        bool expNegative = false;
        if (MatchAt(s, at, c.negativeSign)) {
            expNegative = true;
            at += c.negativeSign.size();
        } else if (MatchAt(s, at, c.positiveSign)) {
            at += c.positiveSign.size();
        }
        // An e without digits after it leaves pos on the e, and the check for leftover text then
        // rejects input such as 5e.
        if (at < s.size() && IsDigit(s[at])) {
            // A huge exponent is kept as a saturated number: the value is then zero or infinite anyway.
            int exponent = 0;
            while (at < s.size() && IsDigit(s[at])) {
                // The cap also keeps the arithmetic in range: the largest intermediate value is
                // 1000009, which fits an int.
                exponent = std::min(exponent * 10 + (s[at++] - '0'), 100000);
            }
            clean += 'e';
            if (expNegative) {
                clean += '-';
            }
            clean += std::to_string(exponent);
            significantExponent += expNegative ? -exponent : exponent;
            pos = at;
        }
    }
    if (pos != s.size()) {
        return false;
    }
    double value = 0;
    auto r = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    // from_chars does not store a value in this case, so the size estimate picks one. 1e400 gives
    // 401 and becomes infinity; 1e-400 gives -399 and becomes zero. A minus sign is kept, even on
    // zero.
    if (r.ec == std::errc::result_out_of_range) {
        value = significantExponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        value = negative ? -value : value;
    } else if (r.ec != std::errc() || r.ptr != clean.data() + clean.size()) {
        return false;
    }
    result = value;
    return true;
}

// Throws for malformed text only; 1e400 returns infinity.
double ParseDouble(std::string_view text, const Culture& culture) {
    double result;
    if (!TryParseDouble(text, result, culture)) {
        throw FormatException("The input string '" + std::string(text) + "' was not in a correct format.");
    }
    return result;
}

bool TryParseBool(std::string_view text, bool& result) {
    std::string_view s = Trim(text);
    while (!s.empty() && s.back() == '\0') { // .NET also drops trailing nulls
        // Trimming again after each removed null handles nulls mixed with spaces, so "True"
        // followed by a space and a null still parses.
        s = Trim(s.substr(0, s.size() - 1));
    }
    result = false;
    if (EqualsIgnoreCase(s, "True")) {
        result = true;
        return true;
    }
    // result is false here both for "False" and for bad text; only the return value tells them
    // apart.
    return EqualsIgnoreCase(s, "False");
}

bool ParseBool(std::string_view text) {
    bool result;
    if (!TryParseBool(text, result)) {
        throw FormatException("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
    }
    return result;
}

} // namespace engine
