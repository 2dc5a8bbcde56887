#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/Culture.h"
#include "engine/base/DateTime.h"
#include "engine/base/TimeSpan.h"

// Text formatting, a .NET-compatible subset. Every conversion uses a culture (Culture.h):
// the one given, else the current one. What is supported, per value kind:
// - Integers: default text, "D"/"Dn", "N"/"Nn", "F"/"Fn", "G"/"Gn", and custom patterns ("00", "#,##0").
// - double and float: default text (shortest round-trip digits, .NET Core 3.0+ "G": "30", "12.5", "1E+15",
//   "1E-05"), "R", "Gn", "N"/"Nn", "F"/"Fn", custom patterns ("0.#", "0.##", "#,##0.00", "0%").
//   NaN and the infinities give the culture's symbols whatever the format.
// - bool "True"/"False", text, a char, DateTime (its formats, see DateTime.h), TimeSpan ("c"), null (empty),
//   and any type with a ToString member or a free ToString found by argument-dependent lookup.
// Custom patterns know '0', '#', '.', ',' (grouping, or scaling by 1000 before the point), '%', ';' sections,
// quoted literals and '\' escapes; scientific custom patterns ("0.0E+0") are not supported (FormatException).
//
// Rounding rules:
// - Custom patterns on double round the 15-significant-digit decimal form of the value (7 for float) half away
//   from zero, as .NET does ("0.#": 0.05 -> "0.1", 1.25 -> "1.3", 2.675 -> "2.7"; "0.##": 2.675 -> "2.68").
// - "F" and "N" round the exact binary value: 2.675 (really 2.67499999...) "F2" -> "2.67", 0.005 (really
//   0.00500000000000000010...) -> "0.01". An exact tie (0.5, 2.5, 0.125) goes away from zero: "N0" of 0.5 is "1"
//   and "F0" of 2.5 is "3" (.NET Framework also rounds
//   halves away, though on 15 digits), while .NET Core 2.1+ sends exact ties to the even digit ("2").
// - A value that rounds to zero is written without a minus sign in "F", "N" and custom patterns: -0.04 "0.#" is
//   "0", -0.001 "F2" is "0.00". .NET Core 3.0+ writes "-0" and "-0.00" there (.NET Framework wrote "0"); a minus
//   sign before a shown zero means nothing to a player. The default text keeps .NET Core's "-0" for negative
//   zero, since that text is the round-trip form of the value.

namespace engine {

namespace detail {
template <typename T>
concept HasMemberToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string_view>;
};
template <typename T>
concept HasMemberToStringSpec = requires(const T& v, std::string_view spec) {
    { v.ToString(spec) } -> std::convertible_to<std::string_view>;
};
template <typename T>
concept HasMemberToStringSpecCulture = requires(const T& v, std::string_view spec, const Culture& culture) {
    { v.ToString(spec, culture) } -> std::convertible_to<std::string_view>;
};
template <typename T>
concept HasFreeToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string_view>;
};
template <typename T>
concept Textable =
    !std::is_arithmetic_v<T> && !std::is_pointer_v<T> &&
    (HasMemberToString<T> || HasMemberToStringSpec<T> || HasMemberToStringSpecCulture<T> || HasFreeToString<T>);

// No spec: ToString() where the type has one. A spec goes to ToString(spec, culture) or ToString(spec) where the
// type has one, as C# passes it to IFormattable; otherwise it is ignored, as C# ignores it for other objects.
template <typename T>
void AppendObject(const void* object, std::string& out, std::string_view spec, const Culture& culture) {
    const T& v = *static_cast<const T*>(object);
    if constexpr (HasMemberToString<T>) {
        if (spec.empty()) {
            out.append(std::string_view(v.ToString()));
            return;
        }
    }
    if constexpr (HasMemberToStringSpecCulture<T>) {
        out.append(std::string_view(v.ToString(spec, culture)));
    } else if constexpr (HasMemberToStringSpec<T>) {
        out.append(std::string_view(v.ToString(spec)));
    } else if constexpr (HasMemberToString<T>) {
        out.append(std::string_view(v.ToString()));
    } else {
        out.append(std::string_view(ToString(v)));
    }
}
} // namespace detail

/// One argument of a composite format, or the value of ToText. It refers to text and objects without copying
/// them, so it must not outlive the call it is made for.
class FormatArg {
public:
    enum class Kind : uint8_t {
        Null,
        Int32,
        Int64,
        UInt32,
        UInt64,
        Float,
        Double,
        Bool,
        Char,
        Text,
        Date,
        Span,
        Object
    };

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    template <std::integral T> FormatArg(T v) {
        if constexpr (std::is_same_v<T, bool>) {
            kind_ = Kind::Bool;
            b_ = v;
        } else if constexpr (std::is_same_v<T, char>) {
            kind_ = Kind::Char;
            c_ = v;
        } else if constexpr (std::is_signed_v<T>) {
            kind_ = sizeof(T) <= 4 ? Kind::Int32 : Kind::Int64;
            i_ = v;
        } else {
            kind_ = sizeof(T) <= 4 ? Kind::UInt32 : Kind::UInt64;
            u_ = v;
        }
    }
    /// Kept single precision: its default text is the shortest text that reads back as the same float.
    FormatArg(float v) : kind_(Kind::Float), f_(v) {}
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}
    FormatArg(long double v) = delete;
    FormatArg(std::string_view v) : kind_(Kind::Text), text_{v.data(), v.size()} {}
    FormatArg(const std::string& v) : FormatArg(std::string_view(v)) {}
    /// A null pointer is empty text, like a null string in C#.
    FormatArg(const char* v)
        : kind_(v ? Kind::Text : Kind::Null), text_{v, v ? std::char_traits<char>::length(v) : 0} {}
    FormatArg(const DateTime& v) : kind_(Kind::Date), ticks_(v.Ticks()) {}
    FormatArg(const TimeSpan& v) : kind_(Kind::Span), ticks_(v.Ticks()) {}
    template <detail::Textable T> FormatArg(const T& v) : kind_(Kind::Object), object_{&v, &detail::AppendObject<T>} {}
    /// A pointer to an object with a text form: null is empty text.
    template <detail::Textable T>
    FormatArg(const T* v) : kind_(v ? Kind::Object : Kind::Null), object_{v, &detail::AppendObject<T>} {}

    Kind kind() const { return kind_; }
    /// Appends the value's text with a format spec (empty for the default text) in the given culture.
    /// FormatException for a spec the value's kind does not know.
    void AppendTo(std::string& out, std::string_view spec, const Culture& culture) const;

private:
    using AppendFn = void (*)(const void*, std::string&, std::string_view, const Culture&);
    Kind kind_ = Kind::Null;
    union {
        int64_t i_;
        uint64_t u_;
        float f_;
        double d_;
        bool b_;
        char c_;
        int64_t ticks_;
        struct {
            const char* data;
            size_t size;
        } text_;
        struct {
            const void* object;
            AppendFn append;
        } object_;
    };
};

/// Composite formatting (String.Format): "{index[,alignment][:spec]}", "{{" and "}}" for braces. A malformed
/// format or an index without an argument throws FormatException.
void AppendFormat(std::string& out, const Culture& culture, std::string_view format, std::span<const FormatArg> args);

template <typename... Args> void AppendFormat(std::string& out, std::string_view format, const Args&... args);

/// String.Format in the current culture.
template <typename... Args> std::string Format(std::string_view format, const Args&... args);

/// String.Format(provider, ...).
template <typename... Args> std::string Format(const Culture& culture, std::string_view format, const Args&... args);

/// One value's text, as C# x.ToString(spec) (current culture when none is given).
std::string ToText(const FormatArg& value, std::string_view spec = {}, const Culture* culture = nullptr);
void AppendText(std::string& out, const FormatArg& value, std::string_view spec = {}, const Culture* culture = nullptr);

/// Text length as C# counts it: UTF-16 code units of UTF-8 text.
size_t Utf16Length(std::string_view text);

template <typename... Args> void AppendFormat(std::string& out, std::string_view format, const Args&... args) {
    const FormatArg list[sizeof...(Args) + 1] = {FormatArg(args)..., FormatArg()};
    AppendFormat(out, Culture::Current(), format, std::span<const FormatArg>(list, sizeof...(Args)));
}

template <typename... Args> std::string Format(std::string_view format, const Args&... args) {
    std::string out;
    AppendFormat(out, format, args...);
    return out;
}

template <typename... Args> std::string Format(const Culture& culture, std::string_view format, const Args&... args) {
    const FormatArg list[sizeof...(Args) + 1] = {FormatArg(args)..., FormatArg()};
    std::string out;
    AppendFormat(out, culture, format, std::span<const FormatArg>(list, sizeof...(Args)));
    return out;
}

} // namespace engine
