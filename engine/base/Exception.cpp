#include "engine/base/Exception.h"

#include <cstdlib>
#include <execinfo.h>

namespace engine {

Exception::Exception(const std::string& message)
    : std::runtime_error(message), message_(message), stackTrace_(CaptureStackText(2)) {}

std::string CaptureStackText(int skipFrames) {
    void* frames[32];
    int count = backtrace(frames, 32);
    char** symbols = backtrace_symbols(frames, count);
    std::string text;
    if (!symbols) {
        return text;
    }
    for (int i = skipFrames; i < count; ++i) {
        if (!text.empty()) {
            text += '\n';
        }
        text += "  at ";
        text += symbols[i];
    }
    std::free(symbols);
    return text;
}

} // namespace engine
