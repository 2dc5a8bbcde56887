/*
 * Records the call stack as text when an exception object is built, so the trace shows where it
 * was constructed. DescribeFrame turns one return address into a line, and CaptureStackText joins
 * the lines.
 */
#include "engine/base/Exception.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace engine {

// Skipping 2 leaves out the frames of CaptureStackText and this constructor when neither is
// inlined.
Exception::Exception(const std::string& message)
    : std::runtime_error(message), message_(message), stackTrace_(CaptureStackText(2)) {}

namespace {

/// "Function(args) in module" for one return address; the module and offset when the symbol is not exported.
std::string DescribeFrame(void* address) {
    Dl_info info{};
    if (dladdr(address, &info) == 0) {
        char raw[32];
        std::snprintf(raw, sizeof raw, "%p", address);
        return raw;
    }
    const char* module = info.dli_fname ? info.dli_fname : "?";
    if (const char* slash = std::strrchr(module, '/')) {
        module = slash + 1;
    }
    if (info.dli_sname) {
        int status = 0;
        // The demangler allocates with malloc, hence the free deleter; a name it rejects is shown
        // as it is.
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status),
                                                    std::free);
        return std::string(status == 0 && name ? name.get() : info.dli_sname) + " in " + module;
    }
    char offset[32];
    std::snprintf(offset, sizeof offset, "+0x%tx",
                  static_cast<const char*>(address) - static_cast<const char*>(info.dli_fbase));
    return std::string(module) + offset;
}

} // namespace

std::string CaptureStackText(int skipFrames) {
    void* frames[32];
    // The 32 frames include the skipped ones; deeper callers are left out.
    const int count = backtrace(frames, 32);
    std::string text;
    for (int i = skipFrames; i < count; ++i) {
        if (!text.empty()) {
            text += '\n';
        }
        text += "  at " + DescribeFrame(frames[i]);
    }
    return text;
}

} // namespace engine
