/*
 * Measures label text, through the measure_ function when one is set and otherwise by a rough
 * estimate from character counts. The estimate strips the tags, decodes the UTF-8 and wraps word
 * by word.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

/// Decodes UTF-8 leniently: a malformed byte counts as one character.
std::vector<uint32_t> CodePoints(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the steps give
        // 2, 130, then 8364 (U+20AC).
        uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        size_t j = i + 1;
        // Stops at the first byte that isn't a continuation, which is then decoded on its own; i
        // still advances by at least one.
        for (int k = 0; k < extra && j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80; ++k, ++j) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
        }
        out.push_back(cp);
        i = j;
    }
    return out;
}

bool IsWide(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
           (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
}

} // namespace

TextMetrics::TextMetrics(Engine&) {}

Vector2 TextMetrics::Measure(const TextLabel& label, float maxWidth) const {
    return measure_ ? measure_(label, maxWidth) : Estimate(label, maxWidth);
}

std::string TextMetrics::StripTags(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // Finding another opening bracket first means this one is plain text: a<b<c>d becomes
            // a<bd. Tag names are not checked.
            size_t close = text.find_first_of("<>", i + 1);
            if (close != std::string::npos && text[close] == '>') {
                i = close + 1;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

Vector2 TextMetrics::Estimate(const TextLabel& label, float maxWidth) {
    const float size = label.FontSize();
    auto width = [size](uint32_t cp) { return IsWide(cp) ? size : size * 0.5f; };
    std::vector<uint32_t> text = CodePoints(label.VisibleText());

    float widest = 0;
    int lines = 1;
    float line = 0;    // width of the current line
    float word = 0;    // width of the word being read
    float pending = 0; // spaces between the line so far and that word
    auto endWord = [&] {
        // A word alone on its line is never broken, even when too wide. On a wrap the pending
        // space is dropped: at size 20, two four-letter words need 90 units, so a limit of 80
        // gives two lines, 40 wide.
        if (word > 0 && line > 0 && line + pending + word > maxWidth) {
            widest = std::max(widest, line);
            ++lines;
            line = word;
        } else {
            line += pending + word;
        }
        word = 0;
        pending = 0;
    };
    for (uint32_t cp : text) {
        if (cp == '\n') {
            endWord();
            widest = std::max(widest, line);
            ++lines;
            line = 0;
        } else if (cp == ' ' || cp == '\t') {
            endWord();
            pending += width(cp);
        } else {
            word += width(cp);
        }
    }
    // The last word has no separator after it, so it is added here.
    endWord();
    widest = std::max(widest, line);
    // The line count starts at 1, so text with nothing visible needs its own zero size.
    if (text.empty()) {
        return {0, 0};
    }
    return {widest, static_cast<float>(lines) * size * kLineHeight};
}

} // namespace engine
