#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/DateTime.h"

namespace app {

/// Numbers and dates of script lines; none when the text is not one.
std::optional<double> ParseScriptSeconds(const std::string& text);
std::optional<int64_t> ParseScriptFrames(const std::string& text);
std::optional<float> ParseScriptCoordinate(const std::string& text);
std::optional<engine::DateTime> ParseScriptDate(const std::string& text);

} // namespace app
