#pragma once
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

/// Checks that localised text is precomposed (NFC), the one form the string tables keep.
class LocalizationText {
public:
    LocalizationText() = delete;

    /// Byte offset of the first decomposed sequence the game's languages can hold: a combining mark
    /// U+0300..U+036F after a Latin, Greek or Cyrillic letter (decomposed Vietnamese, Portuguese, "й"), or
    /// Hangul conjoining jamo that make up a syllable. Invalid UTF-8 is reported at its first bad byte.
    /// None when the text has neither.
    static std::optional<size_t> FindDecomposed(std::string_view utf8);
    static bool IsPrecomposed(std::string_view utf8) { return !FindDecomposed(utf8).has_value(); }
};

} // namespace engine
