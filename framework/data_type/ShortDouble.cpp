/*
 * Implements the number's rounding, integer conversion, comparison, hashing and short text form.
 * For short text, the process-wide finder that SetUnit selects maps a number to a unit by its
 * decimal exponent; the number is then divided by that unit's power of ten, formatted, and given
 * the unit's suffix. The finders return references into tables held as function-local statics,
 * built on first use and kept until the process ends. Equality, ordering and hashing share one
 * rule, that NaN equals NaN, so they agree with each other though not with the comparison
 * operators.
 */
#include "framework/data_type/ShortDouble.h"

#include <bit>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/base/Culture.h"
#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Rounding.h"
#include "engine/base/StaticReset.h"

namespace Sorvane::DataType {

namespace {

using Unit = ShortDouble::Unit;

/// floor(log10 |v|) for a finite non-zero v, with exact powers of ten counting in full: log10 can land
/// a hair below a whole number next to a power of ten.
int32_t DecimalExponent(double v) {
    double a = std::fabs(v);
    auto e = static_cast<int32_t>(std::floor(std::log10(a)));
    // Corrects a logarithm that is off by one at a power of ten: if log10(1000) came out just
    // under 3, floor would give 2, and 1000 >= 10^3 lifts it back to 3.
    if (a >= std::pow(10.0, e + 1)) {
        ++e;
    } else if (a < std::pow(10.0, e)) {
        --e;
    }
    return e;
}

// Must be asked before DecimalExponent: the logarithm of zero or of a non-finite number has no
// finite value that could be cast to an integer.
bool TakesZeroUnit(double v) {
    return v == 0 || !std::isfinite(v);
}

/// The lookup of Unit0 and Unit2: one entry per factor of a thousand.
const Unit& FindByThousands(double value, const std::vector<Unit>& units, const Unit& zero, const Unit& infinity) {
    if (TakesZeroUnit(value)) {
        return zero;
    }
    // Division truncates toward zero, so exponents -1 and -2 land in group 0 and only numbers
    // below 0.01 go negative. Either way the number is left unscaled.
    int32_t g = DecimalExponent(value) / 3;
    if (g < 0) {
        return zero;
    }
    // 1500000 has exponent 6, hence group 2, "m". With the 23 entries of Unit2, 10^69 gives group
    // 23 and falls through to infinity.
    return static_cast<size_t>(g) < units.size() ? units[static_cast<size_t>(g)] : infinity;
}

} // namespace

const std::vector<Unit>& ShortDouble::Unit0::Units() {
    static const std::vector<Unit> units = [] {
        // Position must equal exponent / 3, because the lookup indexes by that quotient; a new
        // entry can't be inserted without shifting the rest.
        std::vector<Unit> u{{0, ""}, {3, "k"}, {6, "m"}, {9, "b"}, {12, "t"}};
        constexpr size_t kCount = 120;
        for (char first = 'a'; first <= 'z' && u.size() < kCount; ++first) {
            // Starting at `first` skips pairs in descending order: "az" is followed by "bb", not
            // "ba".
            for (char second = first; second <= 'z' && u.size() < kCount; ++second) {
                u.push_back({static_cast<int32_t>(3 * u.size()), std::string{first, second}});
            }
        }
        return u;
    }();
    return units;
}

const Unit& ShortDouble::Unit0::Zero() {
    static const Unit zero{0, ""};
    return zero;
}

const Unit& ShortDouble::Unit0::Infinity() {
    static const Unit infinity{0, "(VeryBIG)"};
    return infinity;
}

// The largest 64-bit float, about 1.8 * 10^308, falls in group 102 of 120, so no finite value
// reaches Infinity here.
const Unit& ShortDouble::Unit0::Find(double value) {
    return FindByThousands(value, Units(), Zero(), Infinity());
}

const std::vector<Unit>& ShortDouble::Unit1::Units() {
    static const std::vector<Unit> units = [] {
        std::vector<Unit> u{{0, ""}, {3, "K"}, {6, "M"}, {9, "B"}, {12, "T"}};
        // Entry k has exponent k + 10, so index 5 is "e15"; Find relies on this offset.
        for (int32_t k = 5; k < 304; ++k) {
            std::string name = "e";
            name += std::to_string(k + 10);
            u.push_back({k + 10, std::move(name)});
        }
        return u;
    }();
    return units;
}

const Unit& ShortDouble::Unit1::Zero() {
    static const Unit zero{0, ""};
    return zero;
}

const Unit& ShortDouble::Unit1::Infinity() {
    static const Unit infinity{0, "(VeryBIG)"};
    return infinity;
}

const Unit& ShortDouble::Unit1::Find(double value) {
    if (TakesZeroUnit(value)) {
        return Zero();
    }
    int32_t e = DecimalExponent(value);
    // Below 10^15 the table steps by thousands; from there on it steps by single powers, so 2.5 *
    // 10^16 takes index 6 and reads "2.5e16".
    if (e < 15) {
        int32_t g = e / 3;
        return g < 0 ? Zero() : Units()[static_cast<size_t>(g)];
    }
    const auto& units = Units();
    return static_cast<size_t>(e) < units.size() + 5 ? units[static_cast<size_t>(e - 10)] : Infinity();
}

const std::vector<Unit>& ShortDouble::Unit2::Units() {
    static const std::vector<Unit> units = [] {
        std::vector<Unit> u;
        for (size_t i = 0; i < Signs.size(); ++i) {
            u.push_back({static_cast<int32_t>(3 * i), std::string(Signs[i])});
        }
        return u;
    }();
    return units;
}

const Unit& ShortDouble::Unit2::Zero() {
    static const Unit zero{0, ""};
    return zero;
}

// Exponent 0 means the number is printed undivided in front of the suffix.
const Unit& ShortDouble::Unit2::Infinity() {
    static const Unit infinity{0, "(VeryBIG)"};
    return infinity;
}

const Unit& ShortDouble::Unit2::Find(double value) {
    return FindByThousands(value, Units(), Zero(), Infinity());
}

ShortDouble ShortDouble::Floor() const {
    return std::floor(value);
}

ShortDouble ShortDouble::Ceiling() const {
    return std::ceil(value);
}

// The same results as the split into whole part and fraction with floor(x + 0.5) away from the halves, but
// without that formula's double rounding (0.49999999999999994 + 0.5 is 1, and so is 2^53 - 1 + 0.5 -> 2^53).
ShortDouble ShortDouble::Round() const {
    return engine::RoundHalfEven(value);
}

int32_t ShortDouble::AsInt() const {
    if (std::isnan(value)) {
        return 0;
    }
    // The bounds are tested before the cast because converting an out-of-range float to an integer
    // is undefined behaviour.
    if (value >= 2147483647.0) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

// A negative number raised to a fractional power gives NaN, which the short text form shows as
// "Infinity or NaN".
ShortDouble ShortDouble::Pow(double p) const {
    return std::pow(value, p);
}

std::string ShortDouble::ToString() const {
    return ToString(FindUnit(value), "0.#", nullptr);
}

std::string ShortDouble::ToString(std::string_view format) const {
    return ToString(FindUnit(value), format, nullptr);
}

std::string ShortDouble::ToString(const engine::Culture& provider) const {
    return engine::ToText(value, {}, &provider);
}

std::string ShortDouble::ToString(std::string_view format, const engine::Culture& provider) const {
    return ToString(FindUnit(value), format, &provider);
}

std::string ShortDouble::ToString(const Unit& unit, std::string_view format, const engine::Culture* provider) const {
    if (!std::isfinite(value)) {
        return "Infinity or NaN";
    }
    // The unit is chosen before the format rounds, so 999999 is formatted as 999.999 with "k" and
    // is never moved up to "m".
    std::string text = engine::ToText(value / std::pow(10.0, unit.exponent), format, provider);
    text += unit.name;
    return text;
}

void ShortDouble::SetUnit(int32_t u) {
    // Registered on first use: tests start again from Unit0.
    static const bool registered = [] {
        engine::StaticReset::Register([] { _unitFinder = &Unit0::Find; });
        return true;
    }();
    (void)registered;
    _unitFinder = u == 0 ? &Unit0::Find : (u == 1 ? &Unit1::Find : &Unit2::Find);
}

bool ShortDouble::EqualsUntyped_(const std::any& other) const {
    // The pointer form of any_cast yields null on an empty or differently typed value instead of
    // throwing.
    const auto* number = std::any_cast<ShortDouble>(&other);
    return number && Equals(*number);
}

int32_t ShortDouble::GetHashCode() const {
    // The 64-bit float's hash: its bits folded to 32, with every zero and every NaN made one.
    uint64_t bits = value == 0 ? 0 : (std::isnan(value) ? 0x7FF8000000000000ull : std::bit_cast<uint64_t>(value));
    // For 1.0 the bits are 0x3FF0000000000000, which fold to 0x3FF00000.
    return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
}

int32_t ShortDouble::CompareTo(ShortDouble other) const {
    if (value < other.value) {
        return -1;
    }
    if (value > other.value) {
        return 1;
    }
    if (value == other.value) {
        return 0;
    }
    // Reached only when at least one side is NaN, since all three comparisons above were false.
    if (std::isnan(value)) {
        return std::isnan(other.value) ? 0 : -1;
    }
    return 1;
}

bool ShortDouble::Equals(ShortDouble other) const {
    return value == other.value || (std::isnan(value) && std::isnan(other.value));
}

int32_t ShortDouble::CompareToUntyped_(const std::any& obj) const {
    // Tested first, because an empty value would also fail the cast below and end in the
    // exception.
    if (!obj.has_value()) {
        return 1;
    }
    if (const auto* number = std::any_cast<double>(&obj)) {
        return CompareTo(ShortDouble(*number));
    }
    throw engine::ArgumentException("Object must be of type Double.");
}

} // namespace Sorvane::DataType
