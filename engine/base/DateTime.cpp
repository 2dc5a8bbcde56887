/*
 * Converts between tick counts, calendar dates and text. DaysFromCivil and ToCivil are inverses
 * that map a day number to year, month and day, and the time of day is the remainder within a day.
 * Arithmetic ends in AddTicks or a constructor, which refuse results outside years 1 to 9999.
 * Formatting and parsing share one pattern language: ExpandStandard resolves a given format, then
 * AppendTo writes by it or ParsePattern reads by it into Fields, and FieldsToDateTime checks those
 * before a value is built.
 */
#include "engine/base/DateTime.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/Culture.h"
#include "engine/base/Exception.h"

namespace engine {

namespace {
constexpr int64_t kDaysTo1970 = 719'162; // 0001-01-01 to 1970-01-01

void ThrowOutOfRange(const char* what) {
    throw ArgumentOutOfRangeException(what);
}

// Howard Hinnant's civil calendar algorithms, shifted to days since 0001-01-01.
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the year's end. 1970-01-01 becomes year 1969: era 4, yoe 369, doy 306, doe
    // 135,080, and the result is 719,162.
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    // (153 * month + 2) / 5 gives the days before a month counted from March: 0 for March, 31 for
    // April, 61 for May.
    int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146,097 is the number of days in 400 Gregorian years, and 719,468 the days from 0000-03-01
    // to 1970-01-01. The last term moves the origin so that 0001-01-01 is day 0.
    return era * 146097 + doe - 719468 + kDaysTo1970;
}

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsWhite(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// Pads with zeros up to width but never cuts: 5 at width 2 gives "05", and 2024 at width 3 stays
// "2024". Callers pass non-negative values; a sign would end up behind the zeros.
void AppendNumber(std::string& out, int64_t value, int width) {
    char buf[24];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    for (int n = static_cast<int>(end - buf); n < width; ++n) {
        out += '0';
    }
    out.append(buf, end);
}

// Gives at least 1 for a valid i, so the pattern loops that add it to i keep moving.
int RunLength(std::string_view pattern, size_t i) {
    size_t j = i;
    while (j < pattern.size() && pattern[j] == pattern[i]) {
        ++j;
    }
    return static_cast<int>(j - i);
}

void ThrowBadFormat() {
    throw FormatException("Input string was not in a correct format.");
}

// Expands the one-letter standard formats; anything longer is a custom pattern.
std::string_view ExpandStandard(std::string_view format, const Culture& culture, std::string& storage) {
    if (format.empty()) {
        format = "G";
    }
    if (format.size() != 1) {
        if (format.size() == 2 && format[0] == '%') { // "%d": the custom specifier d alone
            return format.substr(1);
        }
        return format;
    }
    switch (format[0]) {
    case 'G':
        storage = culture.shortDatePattern + " " + culture.longTimePattern;
        return storage;
    case 'g':
        storage = culture.shortDatePattern + " " + culture.shortTimePattern;
        return storage;
    case 'd':
        return culture.shortDatePattern;
    case 'T':
        return culture.longTimePattern;
    case 't':
        return culture.shortTimePattern;
    case 's':
        // The separators are quoted so that they are taken literally, whatever the culture's date
        // and time separators are.
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 'o':
    case 'O':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
    default:
        ThrowBadFormat();
    }
    return {};
}

// Fields a pattern doesn't mention keep these defaults, so text read with "HH:mm" alone lands on
// 0001-01-01.
struct Fields {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t fractionTicks = 0;
};

// Reads between minDigits and maxDigits decimal digits.
bool ReadNumber(std::string_view text, size_t& pos, int minDigits, int maxDigits, int& value,
                int* digitsRead = nullptr) {
    int n = 0;
    int v = 0;
    while (pos < text.size() && n < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
        v = v * 10 + (text[pos] - '0');
        ++pos;
        ++n;
    }
    if (digitsRead) {
        *digitsRead = n;
    }
    value = v;
    return n >= minDigits;
}

bool MatchLiteral(std::string_view text, size_t& pos, std::string_view literal) {
    // substr throws when pos is past the end. That can't happen here, because pos only moves over
    // characters already matched.
    if (text.substr(pos, literal.size()) != literal) {
        return false;
    }
    pos += literal.size();
    return true;
}

// Matches text against a custom pattern. Lenient mode takes one or two digits for every two-letter field,
// one to four for the year, any fraction length, and any run of blanks for a blank.
bool ParsePattern(std::string_view text, std::string_view pattern, const Culture& culture, bool lenient, Fields& f) {
    size_t pos = 0;
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        switch (c) {
        case 'y':
        case 'M':
        case 'd':
        case 'H':
        case 'm':
        case 's': {
            int count = RunLength(pattern, i);
            i += count;
            if (c == 'y') {
                int digits = 0;
                // An exact "yyyy" needs four digits, while "y" and "yy" take at most two. Lenient
                // mode accepts up to four for any of them.
                int minDigits = lenient ? 1 : (count == 1 ? 1 : count);
                int maxDigits = lenient ? 4 : (count <= 2 ? 2 : count);
                if (!ReadNumber(text, pos, minDigits, maxDigits, f.year, &digits)) {
                    return false;
                }
                // Only short year patterns get a century: with "yy", 49 becomes 2049 and 50
                // becomes 1950. "24" read leniently under "yyyy" stays year 24, and four digits
                // under "yy" are kept as read.
                if (count <= 2 && digits <= 2) { // .NET's two-digit year window ends at 2049
                    f.year += f.year < 50 ? 2000 : 1900;
                }
                break;
            }
            if (count > 2) {
                return false; // month and day names are not supported
            }
            int minDigits = lenient ? 1 : count;
            int* target = c == 'M'   ? &f.month
                          : c == 'd' ? &f.day
                          : c == 'H' ? &f.hour
                          : c == 'm' ? &f.minute
                                     : &f.second;
            if (!ReadNumber(text, pos, minDigits, 2, *target)) {
                return false;
            }
            break;
        }
        case 'f': {
            int count = RunLength(pattern, i);
            i += count;
            if (count > 7) {
                return false;
            }
            int value = 0;
            int digits = 0;
            if (!ReadNumber(text, pos, lenient ? 1 : count, lenient ? 7 : count, value, &digits)) {
                return false;
            }
            // Scales the digits read to seven places, the size of a tick: "25" is a quarter of a
            // second, so 25 is multiplied by ten five times to 2,500,000.
            int64_t ticks = value;
            for (int k = digits; k < 7; ++k) {
                ticks *= 10;
            }
            f.fractionTicks = ticks;
            break;
        }
        case '\'':
        case '"': {
            size_t end = pattern.find(c, i + 1);
            if (end == std::string_view::npos) {
                return false;
            }
            // The closing quote is the next one of the same kind, so a double quote can stand
            // inside single quotes. An empty pair matches nothing and uses no text.
            if (!MatchLiteral(text, pos, pattern.substr(i + 1, end - i - 1))) {
                return false;
            }
            i = end + 1;
            break;
        }
        case '\\':
            if (i + 1 >= pattern.size() || !MatchLiteral(text, pos, pattern.substr(i + 1, 1))) {
                return false;
            }
            i += 2;
            break;
        case '/':
        case ':':
            if (!MatchLiteral(text, pos, c == '/' ? culture.dateSeparator : culture.timeSeparator)) {
                return false;
            }
            ++i;
            break;
        default:
            if (lenient && IsWhite(c)) {
                // A blank in the pattern needs at least one in the text, then takes the whole run,
                // so two spaces between date and time still parse.
                if (pos >= text.size() || !IsWhite(text[pos])) {
                    return false;
                }
                while (pos < text.size() && IsWhite(text[pos])) {
                    ++pos;
                }
            } else if (pos >= text.size() || text[pos] != c) {
                return false;
            } else {
                ++pos;
            }
            ++i;
            break;
        }
    }
    // Leftover text is a failure. TryParse relies on this to tell a date alone from a date with a
    // time.
    return pos == text.size();
}

bool FieldsToDateTime(const Fields& f, DateTime& result) {
    // The order matters: DaysInMonth throws for a bad month or year, so both are checked first and
    // bad text gives false, not an exception. The time fields need no lower bound because
    // ReadNumber takes no sign.
    if (f.year < 1 || f.year > 9999 || f.month < 1 || f.month > 12 || f.day < 1 ||
        f.day > DateTime::DaysInMonth(f.year, f.month) || f.hour > 23 || f.minute > 59 || f.second > 59) {
        return false;
    }
    // The fraction is below one second, so adding it can't leave the range: 9999-12-31 23:59:59
    // plus 9,999,999 ticks is exactly MaxTicks.
    result = DateTime(f.year, f.month, f.day, f.hour, f.minute, f.second).AddTicks(f.fractionTicks);
    return true;
}
} // namespace

const char* ToString(DayOfWeek day) {
    static constexpr const char* names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
    auto i = static_cast<int32_t>(day);
    return i >= 0 && i < 7 ? names[i] : "?";
}

DateTime::DateTime(int64_t ticks) : ticks_(ticks) {
    if (ticks < MinTicks || ticks > MaxTicks) {
        ThrowOutOfRange("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    }
}

DateTime::DateTime(int year, int month, int day) : DateTime(year, month, day, 0, 0, 0) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        ThrowOutOfRange("Year, Month, and Day parameters describe an un-representable DateTime.");
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        ThrowOutOfRange("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    }
    if (millisecond < 0 || millisecond > 999) {
        ThrowOutOfRange("Millisecond must be between 0 and 999.");
    }
    ticks_ = DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::Now() {
    return Clock::Now();
}
DateTime DateTime::UtcNow() {
    return Clock::UtcNow();
}

bool DateTime::IsLeapYear(int year) {
    if (year < 1 || year > 9999) {
        ThrowOutOfRange("Year must be between 1 and 9999.");
    }
    // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) {
        ThrowOutOfRange("Month must be between one and twelve.");
    }
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

DateTime::Civil DateTime::ToCivil() const {
    // Moves the origin back to 0000-03-01, undoing the shift in DaysFromCivil. Tick 0 gives z =
    // 306, then era 0, yoe 0, doy 306 and mp 10, which comes out as 0001-01-01.
    int64_t z = ticks_ / TimeSpan::TicksPerDay - kDaysTo1970 + 719468;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // Takes the leap days out of doe so that dividing by 365 gives the year of the era. The last
    // term keeps the era's final day, 146,096, in year 399 instead of spilling into year 400.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March: 0 to 9 are March to December, and 10 and 11 are January and
    // February, which the next line puts into the following calendar year.
    int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    int y = static_cast<int>(yoe + era * 400 + (m <= 2));
    return {y, m, d};
}

int DateTime::Year() const {
    return ToCivil().year;
}
int DateTime::Month() const {
    return ToCivil().month;
}
int DateTime::Day() const {
    return ToCivil().day;
}

engine::DayOfWeek DateTime::DayOfWeek() const {
    // Day 0 gives 1, Monday; 1970-01-01 is day 719,162 and gives 4, Thursday.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); // 0001-01-01 was a Monday
}

int DateTime::DayOfYear() const {
    Civil c = ToCivil();
    return static_cast<int>(ticks_ / TimeSpan::TicksPerDay - DaysFromCivil(c.year, 1, 1)) + 1;
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares with the room left on each side instead of adding first, since the sum could
    // overflow int64_t for a large argument.
    if (ticks > MaxTicks - ticks_ || ticks < MinTicks - ticks_) {
        ThrowOutOfRange("The added or subtracted value results in an un-representable DateTime.");
    }
    return DateTime(ticks_ + ticks);
}

DateTime DateTime::Add(TimeSpan span) const {
    return AddTicks(span.Ticks());
}

DateTime DateTime::AddUnits(double value, int64_t ticksPerUnit) const {
    // Whole units and the fraction apart, so that large day counts keep their exactness.
    double whole = std::trunc(value);
    // NaN compares false with everything, so it needs its own test. The limit also stops
    // infinities and keeps the cast and the multiplication below within int64_t.
    if (std::isnan(value) || std::fabs(whole) > static_cast<double>(MaxTicks / ticksPerUnit)) {
        ThrowOutOfRange("Value to add was out of range.");
    }
    // AddDays(1.5) gives 864,000,000,000 ticks for the whole day and 432,000,000,000 for the half.
    // Both parts have the sign of value, so negative amounts are also cut toward zero.
    int64_t ticks = static_cast<int64_t>(whole) * ticksPerUnit +
                    static_cast<int64_t>((value - whole) * static_cast<double>(ticksPerUnit));
    return AddTicks(ticks);
}

DateTime DateTime::AddDays(double days) const {
    return AddUnits(days, TimeSpan::TicksPerDay);
}
DateTime DateTime::AddHours(double hours) const {
    return AddUnits(hours, TimeSpan::TicksPerHour);
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddUnits(minutes, TimeSpan::TicksPerMinute);
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddUnits(seconds, TimeSpan::TicksPerSecond);
}
DateTime DateTime::AddMilliseconds(double milliseconds) const {
    return AddUnits(milliseconds, TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMonths(int months) const {
    if (months < -120000 || months > 120000) {
        ThrowOutOfRange("Months value must be between +/-120000.");
    }
    Civil c = ToCivil();
    // Counts months from year 0 so that one division carries across years: January 2024 plus 1 is
    // 24,289, which is year 2024, remainder 1, February.
    int64_t index = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
    int64_t year = index / 12;
    int month = static_cast<int>(index % 12) + 1;
    // Must come before DaysInMonth. A negative index gives a year below 1 and a meaningless month,
    // and is stopped here.
    if (year < 1 || year > 9999) {
        ThrowOutOfRange("The added or subtracted value results in an un-representable DateTime.");
    }
    // January 31 plus one month in 2024 becomes min(31, 29) = 29. The clamp isn't undone by going
    // back a month, which gives January 29.
    int day = std::min(c.day, DaysInMonth(static_cast<int>(year), month));
    return DateTime(DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay);
}

DateTime DateTime::AddYears(int years) const {
    if (years < -10000 || years > 10000) {
        ThrowOutOfRange("Years value must be between +/-10000.");
    }
    // The limit of 10,000 years is exactly the 120,000 months AddMonths accepts. February 29
    // becomes February 28 in a common year through its clamp.
    return AddMonths(years * 12);
}

std::string DateTime::ToString() const {
    std::string out;
    AppendTo(out, {}, Culture::Current());
    return out;
}

std::string DateTime::ToString(std::string_view format, const Culture* culture) const {
    std::string out;
    AppendTo(out, format, culture ? *culture : Culture::Current());
    return out;
}

// Appends to out without clearing it. Bad specifiers are found while writing, so when
// FormatException is thrown out may already hold the text before them.
void DateTime::AppendTo(std::string& out, std::string_view format, const Culture& culture) const {
    std::string storage;
    std::string_view pattern = ExpandStandard(format, culture, storage);
    Civil c = ToCivil();
    for (size_t i = 0; i < pattern.size();) {
        char ch = pattern[i];
        switch (ch) {
        case 'y': {
            int count = RunLength(pattern, i);
            i += count;
            // For 2005, "y" writes "5", "yy" writes "05" and "yyyy" writes "2005".
            AppendNumber(out, count <= 2 ? c.year % 100 : c.year, count);
            break;
        }
        case 'M':
        case 'd':
        case 'H':
        case 'm':
        case 's': {
            int count = RunLength(pattern, i);
            i += count;
            if (count > 2) {
                ThrowBadFormat(); // names (MMM, ddd) are not supported
            }
            int value = ch == 'M' ? c.month : ch == 'd' ? c.day : ch == 'H' ? Hour() : ch == 'm' ? Minute() : Second();
            AppendNumber(out, value, count);
            break;
        }
        case 'f': {
            int count = RunLength(pattern, i);
            i += count;
            if (count > 7) {
                ThrowBadFormat();
            }
            // The fraction is cut, not rounded: 1,234,567 ticks with "ff" are divided by ten five
            // times and give "12". AppendNumber restores leading zeros, so 500,000 ticks with
            // "fff" give "050".
            int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;
            for (int k = count; k < 7; ++k) {
                fraction /= 10;
            }
            AppendNumber(out, fraction, count);
            break;
        }
        case '\'':
        case '"': {
            size_t end = pattern.find(ch, i + 1);
            if (end == std::string_view::npos) {
                ThrowBadFormat();
            }
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            break;
        }
        case '\\':
            if (i + 1 >= pattern.size()) {
                ThrowBadFormat();
            }
            out += pattern[i + 1];
            i += 2;
            break;
        case '/':
            out += culture.dateSeparator;
            ++i;
            break;
        case ':':
            out += culture.timeSeparator;
            ++i;
            break;
        case 'h':
        case 't':
        case 'z':
        case 'K':
        case 'g':
        case 'F':
            ThrowBadFormat(); // twelve-hour clock, designators, zones and eras are not supported
            break;
        default:
            out += ch;
            ++i;
            break;
        }
    }
}

bool DateTime::TryParse(std::string_view text, DateTime& result, const Culture* culture) {
    const Culture& c = culture ? *culture : Culture::Current();
    // Set before any return, because FieldsToDateTime leaves result alone when it fails.
    result = MinValue();
    text = Trim(text);
    if (text.empty()) {
        return false;
    }
    // Named strings, because the views in patterns point into them and need them alive through the
    // loop.
    const std::string general = c.shortDatePattern + " " + c.longTimePattern;
    const std::string generalShort = c.shortDatePattern + " " + c.shortTimePattern;
    const std::string_view patterns[] = {
        general,
        generalShort,
        c.shortDatePattern,
        "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff",
        "yyyy'-'MM'-'dd'T'HH':'mm':'ss",
        "yyyy'-'MM'-'dd HH':'mm':'ss",
        "yyyy'-'MM'-'dd",
    };
    for (std::string_view pattern : patterns) {
        // Starts afresh for each pattern, since a failed attempt leaves the fields it had already
        // read.
        Fields f;
        if (ParsePattern(text, pattern, c, true, f)) {
            // The first pattern whose shape fits decides, even if the date doesn't exist:
            // "02/30/2024" in the invariant culture fits the short date and fails without trying
            // the ISO forms.
            return FieldsToDateTime(f, result);
        }
    }
    return false;
}

bool DateTime::TryParseExact(std::string_view text, std::string_view format, DateTime& result, const Culture* culture) {
    const Culture& c = culture ? *culture : Culture::Current();
    result = MinValue();
    std::string storage;
    std::string_view pattern;
    // An unknown one-letter format makes ExpandStandard throw; here it counts as a failed parse.
    // Unlike TryParse, this method doesn't trim, so blanks around the text must be in the pattern.
    try {
        pattern = ExpandStandard(format, c, storage);
    } catch (const FormatException&) {
        return false;
    }
    Fields f;
    return ParsePattern(text, pattern, c, false, f) && FieldsToDateTime(f, result);
}

DateTime DateTime::Parse(std::string_view text, const Culture* culture) {
    DateTime result;
    if (!TryParse(text, result, culture)) {
        throw FormatException("String '" + std::string(text) + "' was not recognized as a valid DateTime.");
    }
    return result;
}

} // namespace engine
