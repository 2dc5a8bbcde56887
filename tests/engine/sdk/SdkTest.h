/*
 * Gives SDK tests a fixture on top of the engine fixture, with helpers for settings, stepping time
 * and files in the data directory. The constructor pins the wall clock to kStart and the
 * destructor releases it, so a test's fixed time does not leak into the next. File helpers go
 * through DataFile, which puts the name under dataDir, while ReadText takes a full path.
 */
#pragma once
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Clock.h"
#include "engine/platform/AppInfo.h"
#include "engine/sdk/MediationAdFormat.h"
#include "engine/sdk/RecordFile.h"
#include "engine/sdk/SdkConfig.h"
#include "tests/support/Fixture.h"

namespace engine::sdk {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the enum's own
// namespace.
inline void PrintTo(MediationAdFormat format, std::ostream* os) {
    *os << ToString(format);
}
} // namespace engine::sdk

namespace sdktest {

/// The engine fixture with the SDK settings at hand and the wall clock fixed (and released afterwards).
class SdkTest : public testsupport::EngineTest {
protected:
    SdkTest() { engine::Clock::SetNowOverride(kStart); }
    ~SdkTest() override { engine::Clock::ClearOverride(); }

    engine::sdk::SdkSettings& Settings() { return engine::sdk::SdkConfig::Current().Settings(); }
    /// Steps whole frames covering `seconds` of engine time.
    void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds * 60 - 1e-6))); }
    std::string DataFile(const std::string& name) const { return engine::AppInfo::PathJoin(dataDir, name); }
    std::vector<nlohmann::json> ReadRecords(const std::string& name) const {
        return engine::sdk::RecordFile::ReadAll(DataFile(name));
    }
    void WriteDataFile(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the next read.
        std::ofstream(DataFile(name), std::ios::binary) << text;
    }
    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    static inline const engine::DateTime kStart{2025, 3, 14, 10, 30, 0};
};

} // namespace sdktest
