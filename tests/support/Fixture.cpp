/*
 * Gives each test its own data directory and engine, and resets clock, culture, statics and log
 * sink around it so that nothing carries over to the next test.
 */
#include "tests/support/Fixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/Clock.h"
#include "engine/base/Culture.h"
#include "engine/base/StaticReset.h"

namespace testsupport {

std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glimmora-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    return buf.data();
}

void RemoveTree(const std::string& path) {
    std::error_code ec;
    // The error code overload reports a failed removal without throwing, which suits the
    // destructors that call this.
    std::filesystem::remove_all(path, ec);
}

EngineTest::EngineTest() : dataDir(MakeTempDir()) {
    engine::Clock::ClearOverride();
    engine::Culture::ResetCurrent();
    engine::StaticReset::RunAll();
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::Log::AddSink(&log);
    options.seed = 12345;
    options.frameTime = 1.0 / 60.0;
    options.dataDirectory = dataDir;
    engine_ = std::make_unique<engine::Engine>(options);
}

void EngineTest::TearDown() { engine_.reset(); }

EngineTest::~EngineTest() {
    // Does nothing after TearDown; otherwise the engine still has to go before the statics are
    // reset.
    engine_.reset();
    engine::StaticReset::RunAll();
    engine::Clock::ClearOverride();
    engine::Culture::ResetCurrent();
    engine::Log::RemoveSink(&log);
    RemoveTree(dataDir);
}

// The options still name the same data directory, so saved files are found again. A clock override
// is not cleared here.
void EngineTest::Restart() {
    engine_.reset();
    engine::StaticReset::RunAll();
    engine_ = std::make_unique<engine::Engine>(options);
}

} // namespace testsupport
