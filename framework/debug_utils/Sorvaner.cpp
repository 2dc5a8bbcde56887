#include "framework/debug_utils/Sorvaner.h"

#include "engine/base/Culture.h"

namespace Sorvane::DebugUtils {

std::string Sorvaner::Join_(std::initializer_list<engine::FormatArg> values) {
    std::string message;
    for (const engine::FormatArg& value : values) {
        std::string text = engine::ToText(value);
        // Leading empty texts add no separator; later ones still do.
        if (!message.empty()) {
            message += ", ";
        }
        message += text;
    }
    return message;
}

std::string Sorvaner::Format_(std::string_view format, std::span<const engine::FormatArg> values) {
    std::string message;
    engine::AppendFormat(message, engine::Culture::Current(), ValidateFormat(format), values);
    return message;
}

void Sorvaner::Write_(engine::LogLevel level, const std::string& message) {
    // The message goes in as an argument, so braces in it are never read as placeholders.
    std::string line = engine::Format("{0}{1}", GetMethod(), message);
    engine::Log::Write(level, line);
}

} // namespace Sorvane::DebugUtils
