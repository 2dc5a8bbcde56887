#pragma once
#include <any>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {
class Culture;
}

namespace Sorvane::DataType {

/// The framework's number for amounts that can grow very large (money): one 64-bit float with its
/// standard arithmetic, comparisons, rounding and a short text form that scales by a power of a thousand
/// and appends a magnitude suffix (1500 is "1.5k"). One unit table, chosen for the whole process with
/// SetUnit, serves every text conversion.
///
/// Converts implicitly from a 64-bit float and explicitly back (Value() reads it too), so that mixed
/// arithmetic with plain floats is not ambiguous; there are no equality operators, only Equals.
struct ShortDouble {
    /// A display unit: the power of ten the number is divided by, and the suffix appended.
    struct Unit {
        int32_t exponent = 0;
        std::string name;
    };

    /// The default table: "", "k", "m", "b", "t", then "aa" to "eu" (up to 10^357).
    class Unit0 {
    public:
        static const std::vector<Unit>& Units();
        static const Unit& Zero();
        static const Unit& Infinity();
        static const Unit& Find(double value);
    };
    /// "", "K", "M", "B", "T", then one entry per power of ten: "e15" to "e313".
    class Unit1 {
    public:
        static const std::vector<Unit>& Units();
        static const Unit& Zero();
        static const Unit& Infinity();
        static const Unit& Find(double value);
    };
    /// 23 entries up to "Ce" (10^66); larger numbers take Infinity, "(VeryBIG)".
    class Unit2 {
    public:
        static constexpr std::array<std::string_view, 23> Signs = {"",   "k",  "m",  "b",  "t",  "q",  "Q",  "s",
                                                                   "S",  "o",  "n",  "d",  "u",  "Du", "Tr", "Qu",
                                                                   "Qi", "Sx", "Sp", "Oc", "No", "Vi", "Ce"};
        static const std::vector<Unit>& Units();
        static const Unit& Zero();
        static const Unit& Infinity();
        static const Unit& Find(double value);
    };

    /// The number; the only instance field, authored by data assets and stored by the data file.
    double value = 0;

    constexpr ShortDouble() = default;
    constexpr ShortDouble(double v) : value(v) {}

    constexpr double Value() const { return value; }
    constexpr explicit operator double() const { return value; }

    friend constexpr ShortDouble operator+(ShortDouble a, ShortDouble b) { return a.value + b.value; }
    friend constexpr ShortDouble operator-(ShortDouble a, ShortDouble b) { return a.value - b.value; }
    friend constexpr ShortDouble operator*(ShortDouble a, ShortDouble b) { return a.value * b.value; }
    friend constexpr ShortDouble operator/(ShortDouble a, ShortDouble b) { return a.value / b.value; }
    friend constexpr bool operator>(ShortDouble a, ShortDouble b) { return a.value > b.value; }
    friend constexpr bool operator>=(ShortDouble a, ShortDouble b) { return a.value >= b.value; }
    friend constexpr bool operator<(ShortDouble a, ShortDouble b) { return a.value < b.value; }
    friend constexpr bool operator<=(ShortDouble a, ShortDouble b) { return a.value <= b.value; }

    ShortDouble Floor() const;
    ShortDouble Ceiling() const;
    /// To the nearest whole number, halves to the even neighbour.
    ShortDouble Round() const;
    float AsFloat() const { return static_cast<float>(value); }
    /// True when the number is greater than `eps` (widened to 64 bits).
    bool AsBool(float eps) const { return value > static_cast<double>(eps); }
    /// AsBool(0.3f): true only above 0.300000011920928955078125.
    bool True() const { return AsBool(0.3f); }
    /// Cut toward zero; outside the 32-bit range it saturates, and NaN gives 0.
    int32_t AsInt() const;
    ShortDouble Pow(double p) const;

    /// `a` when a > b, else b (so a NaN `a` gives b).
    static ShortDouble Max(ShortDouble a, ShortDouble b) { return a > b ? a : b; }
    /// `b` when a > b, else a (so a NaN `a` gives a).
    static ShortDouble Min(ShortDouble a, ShortDouble b) { return a > b ? b : a; }
    /// The lower bound is tested first, so it wins when the bounds are crossed.
    static ShortDouble Clamp(ShortDouble value, ShortDouble min, ShortDouble max) {
        return value < min ? min : (value > max ? max : value);
    }

    /// The short text form with "0.#".
    std::string ToString() const;
    /// The short text form with the given format pattern, in the current culture.
    std::string ToString(std::string_view format) const;
    /// The plain number in the provider's number format: no scaling, no suffix.
    std::string ToString(const engine::Culture& provider) const;
    /// The short text form with the given format pattern, in the provider's number format.
    std::string ToString(std::string_view format, const engine::Culture& provider) const;

    /// Selects the unit table of every later text conversion: 0 Unit0, 1 Unit1, any other Unit2.
    static void SetUnit(int32_t u);

    /// False for an empty value or one of another type; a ShortDouble as Equals(ShortDouble). Only an
    /// untyped value picks this form: a plain float converts and compares as a number.
    template <class A>
    requires std::same_as<std::remove_cvref_t<A>, std::any>
    bool Equals(const A& other) const { return EqualsUntyped_(other); }
    /// Equal numbers hash alike (+0 and -0 alike, every NaN alike).
    int32_t GetHashCode() const;
    /// Three-way comparison in which NaN is below every number and equal to NaN.
    int32_t CompareTo(ShortDouble other) const;
    /// Float equality, except that NaN equals NaN.
    bool Equals(ShortDouble other) const;
    /// Compares with a plain 64-bit float held in `obj`; an empty value gives 1, any other type (a
    /// ShortDouble included) is an ArgumentException.
    template <class A>
    requires std::same_as<std::remove_cvref_t<A>, std::any> int32_t CompareTo(const A& obj)
    const { return CompareToUntyped_(obj); }

private:
    using UnitFinder_ = const Unit& (*)(double);

    static const Unit& FindUnit(double value) { return _unitFinder(value); }
    bool EqualsUntyped_(const std::any& other) const;
    int32_t CompareToUntyped_(const std::any& obj) const;
    std::string ToString(const Unit& unit, std::string_view format, const engine::Culture* provider) const;

    /// Process-wide: maps a number to its unit; Unit0::Find until SetUnit replaces it.
    inline static UnitFinder_ _unitFinder = &Unit0::Find;
};

} // namespace Sorvane::DataType

template <> struct std::hash<Sorvane::DataType::ShortDouble> {
    size_t operator()(const Sorvane::DataType::ShortDouble& v) const noexcept {
        return static_cast<size_t>(static_cast<uint32_t>(v.GetHashCode()));
    }
};
