#pragma once
#include <string>

namespace engine {

/// Why `text` is not valid JSON, as "line L, column C: reason" (without quoting the text, which may hold a key);
/// empty when it parses.
std::string JsonProblem(const std::string& text);

} // namespace engine
