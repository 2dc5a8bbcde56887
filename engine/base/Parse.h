#pragma once
#include <cstdint>
#include <string_view>

#include "engine/base/Culture.h"

// Number and bool parsing, a .NET-compatible subset. Blanks are ' ' and '\t'..'\r'.
// Every TryParse sets the result to 0 (false) when it fails, as C# does.

namespace engine {

/// int.TryParse: blanks around, an optional '+' or '-', then decimal digits only; out of range gives false.
bool TryParseInt32(std::string_view text, int32_t& result);
/// int.Parse: FormatException for bad text, OverflowException when out of range.
int32_t ParseInt32(std::string_view text);
/// long.TryParse, same rules on 64 bits.
bool TryParseInt64(std::string_view text, int64_t& result);
int64_t ParseInt64(std::string_view text);

/// double.TryParse with NumberStyles.Float | AllowThousands in a culture (invariant by default): blanks around,
/// an optional sign, digits with group separators before the decimal point, an optional fraction, an optional
/// exponent ("1e5", "2.5E-3"), or the culture's NaN and infinity symbols in any letter case ("NaN", "-Infinity").
/// Junk anywhere gives false. Like .NET Core 3.0+, a value too large for a double gives ±infinity and true, and
/// one too small gives ±0 and true; the result is the double nearest to the text.
bool TryParseDouble(std::string_view text, double& result, const Culture& culture = Culture::Invariant());
/// double.Parse: FormatException for bad text.
double ParseDouble(std::string_view text, const Culture& culture = Culture::Invariant());

/// bool.TryParse: "True" or "False" in any letter case, blanks around.
bool TryParseBool(std::string_view text, bool& result);
bool ParseBool(std::string_view text);

} // namespace engine
