#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/BinaryGraph.h"
#include "engine/base/Exception.h"
#include "engine/platform/Files.h"

// Replays the fuzz corpus of the data-file reader: every input decodes or is rejected cleanly.
TEST(DataFileCorpusTest, EveryCorpusInputDecodesOrIsRejected) {
    std::filesystem::path dir = std::filesystem::path(GLIMMORA_SOURCE_DIR) / "fuzz" / "corpus" / "data_file";
    int seen = 0, decoded = 0;
    auto check = [&](const std::vector<uint8_t>& bytes, const std::filesystem::path& from) {
        try {
            engine::GraphValue v = engine::DecodeGraph(bytes);
            EXPECT_EQ(engine::DecodeGraph(engine::EncodeGraph(v)), v) << from;
            ++decoded;
        } catch (const engine::SerializationException&) {
        }
    };
    for (auto& entry : std::filesystem::directory_iterator(dir)) {
        auto bytes = engine::Files::ReadAllBytes(entry.path().string());
        ++seen;
        check(bytes, entry.path());
        // As the fuzz target does: the bytes as a payload behind a valid header and checksum.
        std::vector<uint8_t> file = {'S', 'V', 'D', 'T', 1};
        file.insert(file.end(), bytes.begin(), bytes.end());
        uint32_t crc = engine::Crc32(file.data(), file.size());
        for (int i = 0; i < 4; ++i) {
            file.push_back(static_cast<uint8_t>(crc >> (8 * i)));
        }
        check(file, entry.path());
    }
    EXPECT_GT(seen, 0);
    EXPECT_GT(decoded, 0); // the seeds themselves are valid files
}
