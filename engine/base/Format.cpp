/*
 * Turns values and composite format strings into text appended to a caller's string. AppendFormat
 * walks the format, hands each item to FormatArg::AppendTo and pads what that call wrote. AppendTo
 * switches on the argument's kind; numbers go through AppendInteger or AppendFloating, which load
 * decimal digits into a Number and pass it to a general, fixed or custom writer. FormatFixed
 * expects digits that are already rounded, while FormatCustom rounds for itself once it has
 * counted the placeholders. The culture is handed down as a parameter, and ToText and AppendText
 * fall back to the current one.
 */
#include "engine/base/Format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "engine/base/Culture.h"
#include "engine/base/Exception.h"

namespace engine {

namespace {

// The layout code follows .NET's Number.Formatting (NumberToString, FormatGeneral, FormatFixed,
// NumberToStringFormat) on a buffer of decimal digits: value = 0.d1d2d3... × 10^scale.
constexpr int kMaxPrecision = 99;
constexpr int kDigitCapacity = 480; // "F99" of the largest double: 309 + 100 digits

// The digits are ASCII characters without a terminator, so reads stop at count and later places
// are taken as zeros. 1250 is "125" with scale 4; 0.05 is "5" with scale -1.
struct Number {
    char digits[kDigitCapacity];
    int count = 0; // significant digits, no leading or trailing zeros; 0 for the value zero
    int scale = 0;
    bool negative = false;
};

[[noreturn]] void ThrowBadSpecifier() {
    throw FormatException("Format specifier was invalid.");
}
[[noreturn]] void ThrowBadComposite() {
    throw FormatException("Input string was not in a correct format.");
}

// Reads the text of std::to_chars: "-1.25e+03", "0.0500", "12".
void Load(Number& n, const char* p, const char* end) {
    n.negative = false;
    n.count = 0;
    if (p < end && *p == '-') {
        n.negative = true;
        ++p;
    }
    // For "0.0500" the loop counts one integer digit and two leading zeros and stores "500";
    // trimming leaves "5", and the scale is 1 - 2 + 0 = -1. For "-1.25e+03" it is 1 - 0 + 3 = 4.
    int intDigits = 0;
    int leadingZeros = 0;
    bool point = false;
    for (; p < end && *p != 'e'; ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        if (!point) {
            ++intDigits;
        }
        if (n.count == 0 && *p == '0') {
            ++leadingZeros;
            continue;
        }
        n.digits[n.count++] = *p;
    }
    int exponent = 0;
    if (p < end) {
        ++p;
        // std::from_chars rejects a leading plus sign, which std::to_chars writes before exponents
        // that aren't negative.
        if (p < end && *p == '+') {
            ++p;
        }
        std::from_chars(p, end, exponent);
    }
    // Trailing zeros must go, because the writers take cur < n.count to mean that a nonzero digit
    // is still to come.
    while (n.count > 0 && n.digits[n.count - 1] == '0') {
        --n.count;
    }
    n.scale = n.count == 0 ? 0 : intDigits - leadingZeros + exponent;
}

// .NET's RoundNumber for custom patterns: keeps pos digits, rounding half up on the next digit.
void RoundAt(Number& n, int pos) {
    // pos can be zero or negative for small values. At 0 a first digit of 5 or more still rounds
    // up: 0.5 becomes "1" with scale 1. Below 0 the number becomes zero.
    int i = 0;
    while (i < pos && i < n.count) {
        ++i;
    }
    if (i == pos && i < n.count && n.digits[i] >= '5') {
        // A carry drops trailing nines: 9.96 kept to two digits loses both, so the digits become
        // "1" and the scale goes from 1 to 2, which is 10.
        while (i > 0 && n.digits[i - 1] == '9') {
            --i;
        }
        if (i > 0) {
            ++n.digits[i - 1];
        } else {
            ++n.scale;
            n.digits[0] = '1';
            i = 1;
        }
    } else {
        // Cutting can expose zeros: "1203" kept to three digits must end as "12".
        while (i > 0 && n.digits[i - 1] == '0') {
            --i;
        }
    }
    if (i == 0) {
        n.scale = 0;
    }
    n.count = i;
}

void LoadInteger(Number& n, uint64_t magnitude, bool negative) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    Load(n, buf, r.ptr);
    // Load clears the flag, since the magnitude has no minus, so the sign is set after it.
    n.negative = negative;
}

// Without a precision, std::to_chars gives the shortest digits that read back as the same F.
// Widening a float first would change them: 0.1f would give 0.10000000149011612.
template <typename F> void LoadShortest(Number& n, F v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    Load(n, buf, r.ptr);
}

template <typename F> void LoadSignificant(Number& n, F v, int digits) {
    char buf[kMaxPrecision + 32];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, std::max(digits, 1) - 1);
    Load(n, buf, r.ptr);
}

// A finite binary value m / 2^k (m odd) has exactly k decimals, the last being 5; so it lies exactly halfway
// between two values of `decimals` decimals when k == decimals + 1.
bool IsExactTie(double v, int decimals) {
    if (v == 0 || !std::isfinite(v)) {
        return false;
    }
    // frexp gives a fraction in [0.5, 1) that 53 bits hold exactly, and dropping the mantissa's
    // trailing zero bits leaves m. For 0.125 the fraction is 0.5 and the exponent -2, so the
    // mantissa is 2^52 and the result is 53 + 2 - 52 = 3, a tie at two decimals.
    int exponent = 0;
    double fraction = std::frexp(std::fabs(v), &exponent);
    auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    int fractionalBits = 53 - exponent - std::countr_zero(mantissa);
    return fractionalBits == decimals + 1;
}

// The exact value rounded to `decimals` decimals, exact ties away from zero (see Format.h).
template <typename F> void LoadFixed(Number& n, F v, int decimals) {
    char buf[kDigitCapacity + 16];
    // std::to_chars settles exact ties to even, so a tie is printed in full with one more decimal
    // and RoundAt carries its final 5 upward. 0.125 at two decimals gives "125" with scale 0, cut
    // at 0 + 2 to "13". Widening a float to double is exact, so the test holds for both types.
    bool tie = IsExactTie(static_cast<double>(v), decimals);
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, tie ? decimals + 1 : decimals);
    Load(n, buf, r.ptr);
    if (tie) {
        RoundAt(n, n.scale + decimals);
    }
}

void AppendExponent(std::string& out, int exponent, char expChar, int minDigits, const Culture& c) {
    out += expChar;
    if (exponent < 0) {
        out += c.negativeSign;
        exponent = -exponent;
    } else {
        out += c.positiveSign;
    }
    char buf[12];
    auto end = std::to_chars(buf, buf + sizeof buf, exponent).ptr;
    for (int k = static_cast<int>(end - buf); k < minDigits; ++k) {
        out += '0';
    }
    out.append(buf, end);
}

// "G": plain digits unless the exponent is too large for nMaxDigits digits or below -5.
void FormatGeneral(std::string& out, const Number& n, int nMaxDigits, char expChar, const Culture& c) {
    // The sign doesn't depend on count here, so a negative floating zero comes out as -0.
    if (n.negative) {
        out += c.negativeSign;
    }
    // With a limit of 15, 1E+15 has scale 16 and goes scientific, while a value of 15 integer
    // digits stays plain. At the low end, 0.0001 has scale -3 and stays plain; 0.00001 has scale
    // -4 and doesn't.
    int digPos = n.scale;
    bool scientific = false;
    if (digPos > nMaxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    int cur = 0;
    if (digPos > 0) {
        do {
            out += cur < n.count ? n.digits[cur++] : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    if (cur < n.count || digPos < 0) {
        out += c.decimalSeparator;
        for (; digPos < 0; ++digPos) {
            out += '0';
        }
        while (cur < n.count) {
            out += n.digits[cur++];
        }
    }
    if (scientific) {
        AppendExponent(out, n.scale - 1, expChar, 2, c);
    }
}

// "F" and "N" on a number already rounded to `decimals` decimals.
void FormatFixed(std::string& out, const Number& n, int decimals, bool group, const Culture& c) {
    if (n.negative && n.count > 0) {
        out += c.negativeSign;
    }
    int digPos = n.scale;
    int cur = 0;
    if (digPos > 0) {
        // k counts the integer digits left, this one included, so a separator follows when k - 1
        // is a multiple of the group size: 1234567 in groups of 3 breaks after k = 7 and k = 4.
        for (int k = digPos; k > 0; --k) {
            out += cur < n.count ? n.digits[cur++] : '0';
            if (group && c.groupSize > 0 && k > 1 && (k - 1) % c.groupSize == 0) {
                out += c.groupSeparator;
            }
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += c.decimalSeparator;
        int written = 0;
        // A negative scale stands for zeros right after the point: 0.005 has scale -2 and needs
        // two before the 5.
        if (digPos < 0) {
            written = std::min(-digPos, decimals);
            out.append(static_cast<size_t>(written), '0');
        }
        for (; written < decimals; ++written) {
            out += cur < n.count ? n.digits[cur++] : '0';
        }
    }
}

// Offset of section 1 (negative) or 2 (zero) of a custom pattern; 0 (the first section) when it has none.
size_t FindSection(std::string_view format, int section) {
    if (section == 0) {
        return 0;
    }
    // Quoted and escaped semicolons don't split sections. An empty section counts as missing, so
    // "0.0;;-" sends negative numbers to the first section and zero to the third.
    size_t src = 0;
    while (src < format.size()) {
        char ch = format[src++];
        if (ch == '\'' || ch == '"') {
            while (src < format.size() && format[src++] != ch) {
            }
        } else if (ch == '\\') {
            if (src < format.size()) {
                ++src;
            }
        } else if (ch == ';') {
            if (--section != 0) {
                continue;
            }
            if (src < format.size() && format[src] != ';') {
                return src;
            }
            return 0;
        }
    }
    return 0;
}

bool StartsScientific(std::string_view format, size_t src) {
    return (src < format.size() && format[src] == '0') ||
           (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') && format[src + 1] == '0');
}

// .NET's NumberToStringFormat without scientific notation; the sign rule is ours (see Format.h).
void FormatCustom(std::string& out, Number& n, std::string_view format, const Culture& c) {
    size_t section = FindSection(format, n.count == 0 ? 2 : n.negative ? 1 : 0);
    int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount = 0;
    bool thousandSeps;
    // One pass scans the chosen section, then scales and rounds. A value that rounds to zero moves
    // to the zero section, whose placeholders may differ, and scans again. That pass finds count
    // at 0, so the scale isn't adjusted twice and the loop ends.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        thousandPos = -1;
        thousandSeps = false;
        int scaleAdjust = 0;
        size_t src = section;
        char ch;
        while (src < format.size() && (ch = format[src++]) != ';') {
            switch (ch) {
            case '#':
                ++digitCount;
                break;
            case '0':
                if (firstDigit == 0x7FFFFFFF) {
                    firstDigit = digitCount;
                }
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) {
                    decimalPos = digitCount;
                }
                break;
            case ',':
                // A comma counts only after a placeholder and before the point. Adjacent commas
                // add to thousandCount, while a comma at a new position makes the earlier one a
                // grouping mark. "#,##0," does both: 1234567 is divided by 1000 and grouped,
                // giving 1,235 with a comma separator.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                // Two places up is a factor of 100, applied before rounding: 0.256 with "0%" goes
                // from scale 0 to 2 and shows 26.
                scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src++] != ch) {
                }
                break;
            case '\\':
                if (src < format.size()) {
                    ++src;
                }
                break;
            case 'E':
            case 'e':
                if (StartsScientific(format, src)) {
                    throw FormatException("Scientific custom number formats are not supported.");
                }
                break;
            default:
                break;
            }
        }
        if (decimalPos < 0) {
            decimalPos = digitCount;
        }
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3; // "0," divides by 1000
            } else {
                thousandSeps = true;
            }
        }
        if (n.count != 0) {
            n.scale += scaleAdjust;
            // The digits kept are the integer digits plus the placeholders after the point. 2.675
            // with "0.##" keeps 1 + 3 - 1 = 3, so "2675" becomes "268".
            RoundAt(n, n.scale + digitCount - decimalPos);
            if (n.count == 0) {
                size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            n.scale = 0;
        }
        break;
    }

    // Placeholder indexes turn into digit positions: 1 is the units place, 0 the first decimal, -1
    // the second. "#,##0.00" has decimalPos 4, so firstDigit is 4 - 3 = 1 and lastDigit 4 - 6 =
    // -2, which forces zeros at units and both decimals.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos = n.scale > decimalPos ? n.scale : decimalPos;
    // A positive adjust counts integer digits beyond the placeholders, a negative one the
    // placeholders ahead of the first digit: 12 with "0000" gives 2 - 4 = -2, so two zeros come
    // first.
    int adjust = n.scale - decimalPos;
    const bool grouping = thousandSeps && c.groupSize > 0;
    auto groupAfter = [&](int position) {
        if (grouping && position > 1 && (position - 1) % c.groupSize == 0) {
            out += c.groupSeparator;
        }
    };

    // A separate negative section supplies its own sign text, so the minus is added only with the
    // first section. Testing count after rounding keeps a value shown as zero unsigned.
    if (n.negative && section == 0 && n.count != 0) {
        out += c.negativeSign;
    }
    bool decimalWritten = false;
    int cur = 0;
    size_t src = section;
    char ch;
    while (src < format.size() && (ch = format[src++]) != ';') {
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than placeholders: the first placeholder takes the extra ones.
            for (; adjust > 0; --adjust, --digPos) {
                // 12345 with "0-00" has adjust 5 - 3 = 2, so 1 and 2 come out ahead of the first
                // placeholder and the text is 123-45. With ".00" the point itself triggers this,
                // and 12.5 writes 12 before it.
                out += cur < n.count ? n.digits[cur++] : '0';
                groupAfter(digPos);
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            char d;
            if (adjust < 0) {
                ++adjust;
                // An empty place gets a zero only from firstDigit down, so "#" adds no leading
                // zeros to an integer. '\0' writes nothing, though digPos still moves on.
                d = digPos <= firstDigit ? '0' : '\0';
            } else {
                // Once the digits run out, zeros continue only as far as the last '0' placeholder;
                // "#.##" writes nothing at all for zero.
                d = cur < n.count ? n.digits[cur++] : digPos > lastDigit ? '0' : '\0';
            }
            if (d != '\0') {
                out += d;
                groupAfter(digPos);
            }
            --digPos;
            break;
        }
        case '.':
            if (digPos != 0 || decimalWritten) {
                break;
            }
            // The point is held back when nothing would follow it: 3 with "0.##" is written
            // without one.
            if (lastDigit < 0 || (decimalPos < digitCount && cur < n.count)) {
                out += c.decimalSeparator;
                decimalWritten = true;
            }
            break;
        case '%':
            out += c.percentSymbol;
            break;
        case ',':
            break;
        case '\'':
        case '"':
            while (src < format.size() && format[src] != ch) {
                out += format[src++];
            }
            if (src < format.size()) {
                ++src;
            }
            break;
        case '\\':
            if (src < format.size()) {
                out += format[src++];
            }
            break;
        default:
            out += ch;
            break;
        }
    }
}

// A one-letter standard specifier with an optional precision ("N0", "F2", "D"); false for a custom pattern.
bool ParseStandard(std::string_view spec, char& letter, int& precision) {
    if (spec.empty() || !((spec[0] >= 'A' && spec[0] <= 'Z') || (spec[0] >= 'a' && spec[0] <= 'z'))) {
        return false;
    }
    precision = -1;
    if (spec.size() > 1) {
        // This leaves at most nine digits, so value can't overflow an int; a longer spec is taken
        // as a custom pattern.
        if (spec.size() > 10) {
            return false;
        }
        int value = 0;
        for (char ch : spec.substr(1)) {
            if (ch < '0' || ch > '9') {
                return false;
            }
            value = value * 10 + (ch - '0');
        }
        if (value > kMaxPrecision) {
            throw FormatException("Precisions above 99 are not supported.");
        }
        precision = value;
    }
    letter = spec[0];
    return true;
}

char Upper(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

void AppendInteger(std::string& out, uint64_t magnitude, bool negative, std::string_view spec, const Culture& c) {
    if (spec.empty()) {
        if (negative) {
            out += c.negativeSign;
        }
        char buf[24];
        out.append(buf, std::to_chars(buf, buf + sizeof buf, magnitude).ptr);
        return;
    }
    Number n;
    LoadInteger(n, magnitude, negative);
    char letter;
    int precision;
    if (!ParseStandard(spec, letter, precision)) {
        FormatCustom(out, n, spec, c);
        return;
    }
    switch (Upper(letter)) {
    case 'D': {
        if (negative) {
            out += c.negativeSign;
        }
        // Trimmed zeros make count too short, so the length comes from scale, or 1 for the value
        // zero. -42 with "D5" writes the minus, 5 - 2 = 3 zeros and 42.
        int digits = std::max(n.scale, 1);
        out.append(static_cast<size_t>(std::max(precision - digits, 0)), '0');
        for (int k = 0; k < digits; ++k) {
            out += k < n.count ? n.digits[k] : '0';
        }
        break;
    }
    case 'G':
        // Only a number with more significant digits than asked is rounded: 12345 with "G3"
        // becomes 1.23E+04. 1000000 has just one, so it stays plain, its limit being its own
        // length.
        if (precision > 0 && n.count > precision) {
            RoundAt(n, precision);
            FormatGeneral(out, n, precision, letter == 'g' ? 'e' : 'E', c);
        } else {
            FormatGeneral(out, n, std::max(n.scale, 1), 'E', c);
        }
        break;
    case 'N':
    case 'F':
        FormatFixed(out, n, precision < 0 ? c.numberDecimalDigits : precision, Upper(letter) == 'N', c);
        break;
    default:
        ThrowBadSpecifier();
    }
}

// customDigits: significant digits a custom pattern starts from (.NET: 15 for double, 7 for float);
// generalDigits: the default text's scientific threshold (.NET: 15 for double, 7 for float).
template <typename F>
void AppendFloating(std::string& out, F v, std::string_view spec, const Culture& c, int customDigits,
                    int generalDigits) {
    // Non-finite values leave before the spec is read, because Load can't parse the words
    // std::to_chars writes for them.
    if (std::isnan(v)) {
        out += c.nanSymbol;
        return;
    }
    if (std::isinf(v)) {
        out += v > 0 ? c.positiveInfinitySymbol : c.negativeInfinitySymbol;
        return;
    }
    Number n;
    char letter = 'G';
    int precision = -1;
    if (!spec.empty() && !ParseStandard(spec, letter, precision)) {
        LoadSignificant(n, v, customDigits);
        FormatCustom(out, n, spec, c);
        return;
    }
    switch (Upper(letter)) {
    case 'R':
        precision = -1;
        [[fallthrough]];
    case 'G':
        if (precision <= 0) {
            LoadShortest(n, v);
            // The limit grows with the digits the value needs: 1234567890123456 takes 16 and stays
            // plain, though a limit of 15 would make it scientific.
            FormatGeneral(out, n, std::max(n.count, generalDigits), letter == 'g' || letter == 'r' ? 'e' : 'E', c);
        } else {
            LoadSignificant(n, v, precision);
            FormatGeneral(out, n, precision, letter == 'g' ? 'e' : 'E', c);
        }
        break;
    case 'N':
    case 'F': {
        int decimals = precision < 0 ? c.numberDecimalDigits : precision;
        // The loader and the writer must get the same decimals, since FormatFixed cuts extra
        // digits without rounding.
        LoadFixed(n, v, decimals);
        FormatFixed(out, n, decimals, Upper(letter) == 'N', c);
        break;
    }
    default:
        ThrowBadSpecifier();
    }
}

} // namespace

void FormatArg::AppendTo(std::string& out, std::string_view spec, const Culture& culture) const {
    switch (kind_) {
    case Kind::Null:
        break;
    case Kind::Int32:
    case Kind::Int64:
        // Negating as unsigned keeps the lowest int64_t defined: its magnitude,
        // 9223372036854775808, doesn't fit the signed type.
        AppendInteger(out, i_ < 0 ? 0 - static_cast<uint64_t>(i_) : static_cast<uint64_t>(i_), i_ < 0, spec, culture);
        break;
    case Kind::UInt32:
    case Kind::UInt64:
        AppendInteger(out, u_, false, spec, culture);
        break;
    case Kind::Float:
        AppendFloating(out, f_, spec, culture, 7, 7);
        break;
    case Kind::Double:
        AppendFloating(out, d_, spec, culture, 15, 15);
        break;
    case Kind::Bool:
        out += b_ ? "True" : "False";
        break;
    case Kind::Char:
        out += c_;
        break;
    case Kind::Text:
        out.append(text_.data, text_.size);
        break;
    case Kind::Date:
        DateTime(ticks_).AppendTo(out, spec, culture);
        break;
    case Kind::Span:
        out += TimeSpan(ticks_).ToString(spec);
        break;
    case Kind::Object:
        // The function pointer was bound to the object's type when the argument was built, so the
        // object must still be alive here.
        object_.append(object_.object, out, spec, culture);
        break;
    }
}

// Each round copies literal text and then handles one item or doubled brace. Text already appended
// stays in out when a later item throws.
void AppendFormat(std::string& out, const Culture& culture, std::string_view format, std::span<const FormatArg> args) {
    constexpr int kLimit = 1'000'000; // .NET's limit for an index and a width
    const size_t len = format.size();
    size_t pos = 0;
    while (true) {
        // Literal text up to the next format item.
        size_t literalStart = pos;
        while (pos < len) {
            char ch = format[pos];
            if (ch == '{' || ch == '}') {
                break;
            }
            ++pos;
        }
        out.append(format.substr(literalStart, pos - literalStart));
        if (pos == len) {
            return;
        }
        char brace = format[pos++];
        if (pos < len && format[pos] == brace) { // "{{" or "}}"
            out += brace;
            ++pos;
            continue;
        }
        if (brace == '}') {
            ThrowBadComposite();
        }
        // Index.
        if (pos == len || format[pos] < '0' || format[pos] > '9') {
            ThrowBadComposite();
        }
        int index = 0;
        // Stopping at the limit keeps index within int. Any digits left over then fail the closing
        // brace check below, so a longer number is reported as malformed.
        while (pos < len && format[pos] >= '0' && format[pos] <= '9' && index < kLimit) {
            index = index * 10 + (format[pos++] - '0');
        }
        auto skipSpaces = [&] {
            while (pos < len && format[pos] == ' ') {
                ++pos;
            }
        };
        skipSpaces();
        // Alignment.
        bool leftJustify = false;
        int width = 0;
        if (pos < len && format[pos] == ',') {
            ++pos;
            skipSpaces();
            if (pos < len && format[pos] == '-') {
                leftJustify = true;
                ++pos;
            }
            if (pos == len || format[pos] < '0' || format[pos] > '9') {
                ThrowBadComposite();
            }
            while (pos < len && format[pos] >= '0' && format[pos] <= '9' && width < kLimit) {
                width = width * 10 + (format[pos++] - '0');
            }
            skipSpaces();
        }
        // Spec.
        std::string_view spec;
        if (pos < len && format[pos] == ':') {
            size_t specStart = ++pos;
            // The spec ends at the first closing brace, so it can't contain one, even inside
            // quotes.
            while (pos < len && format[pos] != '}') {
                if (format[pos] == '{') {
                    ThrowBadComposite();
                }
                ++pos;
            }
            spec = format.substr(specStart, pos - specStart);
        }
        if (pos == len || format[pos] != '}') {
            ThrowBadComposite();
        }
        ++pos;
        if (index >= static_cast<int>(args.size())) {
            throw FormatException("Index (zero based) must be greater than or equal to zero and less than the size of "
                                  "the argument list.");
        }
        size_t start = out.size();
        args[index].AppendTo(out, spec, culture);
        if (width > 0) {
            // Only this item's text is measured, in UTF-16 units rather than bytes, and text wider
            // than the field is kept whole. A text of 4 units gets 2 spaces in front with "{0,6}"
            // and behind with "{0,-6}".
            size_t written = Utf16Length(std::string_view(out).substr(start));
            if (written < static_cast<size_t>(width)) {
                size_t pad = static_cast<size_t>(width) - written;
                if (leftJustify) {
                    out.append(pad, ' ');
                } else {
                    out.insert(start, pad, ' ');
                }
            }
        }
    }
}

std::string ToText(const FormatArg& value, std::string_view spec, const Culture* culture) {
    std::string out;
    value.AppendTo(out, spec, culture ? *culture : Culture::Current());
    return out;
}

void AppendText(std::string& out, const FormatArg& value, std::string_view spec, const Culture* culture) {
    value.AppendTo(out, spec, culture ? *culture : Culture::Current());
}

size_t Utf16Length(std::string_view text) {
    size_t units = 0;
    for (unsigned char byte : text) {
        // Continuation bytes have the form 10xxxxxx and are skipped, so the lead bytes are what is
        // counted. Three characters of 1, 3 and 4 bytes make 1 + 1 + 2 = 4 units.
        if ((byte & 0xC0) != 0x80) {
            units += byte >= 0xF0 ? 2 : 1; // a four-byte sequence is a surrogate pair
        }
    }
    return units;
}

} // namespace engine
