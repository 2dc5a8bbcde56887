#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::sdk {

/// What a simulated SDK would have sent: one JSON object per line, appended to a file in the persistent data
/// directory and flushed per record. Nothing is kept in memory: a long session must not grow with what it has
/// sent. A file that cannot be written is logged once; what it could not take is lost, as a real SDK's
/// would be without storage.
class RecordFile {
public:
    explicit RecordFile(std::string path) : path_(std::move(path)) {}

    void Append(const nlohmann::json& record);
    const std::string& Path() const { return path_; }
    /// Every record in the file, in order: read back, so it costs a file read.
    std::vector<nlohmann::json> Records() const { return ReadAll(path_); }

    /// Every record of a JSON-lines file, for replays and tests; lines that do not parse are skipped.
    static std::vector<nlohmann::json> ReadAll(const std::string& path);

private:
    std::string path_;
    bool failed_ = false;
};

} // namespace engine::sdk
