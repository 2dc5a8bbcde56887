#include "engine/tween/TypewriterScript.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/Format.h"

namespace engine {

namespace {

size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    if (lead >= 0xC0) {
        return 2;
    }
    return 1;
}

/// Length of the tag starting at `at` ('<' ... '>' with no '<' inside and something between), or 0.
size_t TagLength(const std::string& text, size_t at) {
    size_t close = text.find('>', at + 1);
    if (close == std::string::npos || close == at + 1) {
        return 0;
    }
    if (text.find('<', at + 1) < close) {
        return 0;
    }
    return close - at + 1;
}

} // namespace

TypewriterScript::TypewriterScript(std::string text, bool richText) : text_(std::move(text)) {
    size_t units = 0;
    size_t i = 0;
    while (i < text_.size()) {
        size_t bytes = 0;
        size_t pieceUnits = 0;
        if (richText && text_[i] == '<') {
            bytes = TagLength(text_, i);
            pieceUnits = Utf16Length(std::string_view(text_).substr(i, bytes));
        }
        if (bytes == 0) {
            bytes = std::min(SequenceLength(static_cast<unsigned char>(text_[i])), text_.size() - i);
            pieceUnits = bytes == 4 ? 2 : 1; // outside the basic plane: a surrogate pair
        }
        i += bytes;
        units += pieceUnits;
        pieces_.push_back({static_cast<uint32_t>(units), static_cast<uint32_t>(i)});
    }
    units_ = units;
}

size_t TypewriterScript::VisibleBytes(size_t typedUnits) const {
    // The last piece whose every unit is typed.
    auto it = std::upper_bound(pieces_.begin(), pieces_.end(), typedUnits,
                               [](size_t n, const Piece& p) { return n < p.unitsEnd; });
    return it == pieces_.begin() ? 0 : std::prev(it)->bytesEnd;
}

size_t TypewriterScript::VisibleBytesAt(float progress) const {
    if (progress >= 1.0f) {
        return text_.size();
    }
    if (progress <= 0.0f) {
        return 0;
    }
    // A little slack so that a progress meant to hit a unit exactly is not rounded down past it.
    auto typed = static_cast<size_t>(std::floor(static_cast<double>(progress) * static_cast<double>(units_) + 1e-4));
    return VisibleBytes(typed);
}

} // namespace engine
