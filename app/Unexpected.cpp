#include "app/Unexpected.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/base/Exception.h"
#include "engine/base/Log.h"

namespace app {

void ReportUnexpected(const std::exception& e) {
    std::string text = std::string("glimmora: unexpected failure: ") + e.what();
    if (const auto* ex = dynamic_cast<const engine::Exception*>(&e); ex && !ex->StackTrace().empty()) {
        text += "\n" + ex->StackTrace();
    }
    engine::Log::Error(text);
    std::fprintf(stderr, "%s\n", text.c_str());
}

namespace {
void OnFatalSignal(int signal) {
    // Not async-signal-safe, but the process is going down anyway and the stack is worth more.
    const std::string stack = engine::CaptureStackText(2);
    std::fprintf(stderr, "glimmora: crashed (signal %d)\n%s\n", signal, stack.c_str());
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
} // namespace

void InstallCrashReporting() {
#if defined(__SANITIZE_ADDRESS__)
    return; // the sanitizer reports crashes itself, better
#endif
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) {
        std::signal(signal, OnFatalSignal);
    }
}

} // namespace app
