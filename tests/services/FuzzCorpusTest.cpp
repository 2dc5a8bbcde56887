#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "fuzz/FuzzChecks.h"
#include "tests/support/Fixture.h"

namespace {

// Replays every fuzz target's corpus, the inputs that once found faults included: each decodes soundly or is
// refused cleanly, without a crash, a sanitizer report or an escaped exception.
class FuzzCorpusTest : public testsupport::EngineTest, public ::testing::WithParamInterface<std::string> {
protected:
    // Thousands of refusals are expected here; only failures of the checks should reach the console.
    FuzzCorpusTest() { engine::Log::SetConsoleEnabled(false); }
    ~FuzzCorpusTest() override { engine::Log::SetConsoleEnabled(true); }
};

TEST_P(FuzzCorpusTest, EveryInputIsReadSoundlyOrRefused) {
    const fuzzing::Target* target = fuzzing::FindTarget(GetParam());
    ASSERT_NE(target, nullptr);
    std::filesystem::path dir = std::filesystem::path(GLIMMORA_SOURCE_DIR) / "fuzz" / "corpus" / GetParam();
    int seen = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        std::vector<uint8_t> bytes = engine::Files::ReadAllBytes(entry.path().string());
        EXPECT_EQ(target->check(bytes.data(), bytes.size()), "") << entry.path();
        ++seen;
    }
    EXPECT_GT(seen, 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpusTest,
                         ::testing::Values("data_file", "sdk_json", "remote_config", "ad_config", "dialogue",
                                           "localization", "png", "wav"),
                         [](const auto& info) { return info.param; });

} // namespace
