#pragma once
#include <string>
#include <string_view>

namespace engine::Utf8 {

/// Code points of UTF-8 text; each malformed or truncated sequence reads as U+FFFD.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view text);

} // namespace engine::Utf8
