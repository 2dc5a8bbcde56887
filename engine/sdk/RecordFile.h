#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::sdk {

/// What a simulated SDK would have sent: one JSON object per line, appended to a file in the persistent data
/// directory and flushed per record, and kept in memory for tests. A file that cannot be written is logged
/// once; the records are still kept in memory.
class RecordFile {
public:
    explicit RecordFile(std::string path) : path_(std::move(path)) {}

    void Append(const nlohmann::json& record);
    const std::string& Path() const { return path_; }
    const std::vector<nlohmann::json>& Records() const { return records_; }

    /// Every record of a JSON-lines file, for replays and tests; lines that do not parse are skipped.
    static std::vector<nlohmann::json> ReadAll(const std::string& path);

private:
    std::string path_;
    std::vector<nlohmann::json> records_;
    bool failed_ = false;
};

} // namespace engine::sdk
