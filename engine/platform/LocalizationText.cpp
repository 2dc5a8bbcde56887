#include "engine/platform/LocalizationText.h"

#include <cstdint>

namespace engine {

namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes one code point at `i` and advances past it; kInvalid (advancing one byte) for a malformed, overlong or
// surrogate sequence.
char32_t Next(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    uint8_t b0 = byte(i);
    int length = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > s.size()) {
        ++i;
        return kInvalid;
    }
    char32_t cp = length == 1 ? b0 : b0 & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        uint8_t b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kInvalid;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kInvalid;
    }
    i += length;
    return cp;
}

bool IsCombiningMark(char32_t c) {
    return c >= 0x0300 && c <= 0x036F;
}

// Letters that have precomposed forms with the marks above.
bool IsComposableLetter(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
        return true;
    }
    if (c >= 0x00C0 && c <= 0x024F) { // Latin-1 letters, Latin Extended-A and -B
        return c != 0x00D7 && c != 0x00F7;
    }
    return (c >= 0x0370 && c <= 0x03FF)     // Greek
           || (c >= 0x0400 && c <= 0x04FF)  // Cyrillic
           || (c >= 0x1E00 && c <= 0x1EFF); // Latin Extended Additional: most of Vietnamese
}

bool IsLeadingJamo(char32_t c) {
    return c >= 0x1100 && c <= 0x1112;
}
bool IsVowelJamo(char32_t c) {
    return c >= 0x1161 && c <= 0x1175;
}
bool IsTrailingJamo(char32_t c) {
    return c >= 0x11A8 && c <= 0x11C2;
}
// A precomposed syllable without a final consonant, which a trailing jamo would compose with.
bool IsOpenSyllable(char32_t c) {
    return c >= 0xAC00 && c <= 0xD7A3 && (c - 0xAC00) % 28 == 0;
}

} // namespace

std::optional<size_t> LocalizationText::FindDecomposed(std::string_view utf8) {
    char32_t previous = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        size_t at = i;
        char32_t c = Next(utf8, i);
        if (c == kInvalid) {
            return at;
        }
        bool composes = (IsCombiningMark(c) && IsComposableLetter(previous)) ||
                        (IsVowelJamo(c) && IsLeadingJamo(previous)) || (IsTrailingJamo(c) && IsOpenSyllable(previous));
        if (composes) {
            return at;
        }
        previous = c;
    }
    return std::nullopt;
}

} // namespace engine
