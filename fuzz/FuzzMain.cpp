/*
 * Starts one engine for the process, then runs each input through the target's check and traps
 * when the check returns a message.
 */
#include "fuzz/FuzzMain.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "fuzz/FuzzChecks.h"

namespace fuzzing {

void StartEngine() {
    engine::Log::SetConsoleEnabled(false);
    static char dir[] = "/tmp/glimmora-fuzz-XXXXXX";
    engine::Engine::Options options;
    // mkdtemp writes the final name into dir, so the buffer must be writable; if it fails, the
    // options keep their default directory.
    if (mkdtemp(dir)) {
        options.dataDirectory = dir;
    }
    // Lives for the whole run; the process ends without tearing it down.
    static auto* eng = new engine::Engine(options);
    (void)eng;
}

void RunOne(const char* target, const uint8_t* data, size_t size) {
    // Looked up on the first call only, so one process serves one target.
    static const Target* t = FindTarget(target);
    if (!t) {
        std::fprintf(stderr, "unknown fuzz target %s\n", target);
        std::abort();
    }
    std::string failure = t->check(data, size);
    if (!failure.empty()) {
        std::fprintf(stderr, "%s: %s\n", target, failure.c_str());
        __builtin_trap();
    }
}

} // namespace fuzzing
