#include "engine/sdk/RecordFile.h"

#include <cstdio>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonInput.h"

namespace engine::sdk {

void RecordFile::Append(const nlohmann::json& record) {
    const std::string line = record.dump() + "\n";
    // Opened per record: the file is readable whole after every append, even if the process dies.
    std::FILE* file = nullptr;
    try {
        Files::CreateDirectories(Files::DirectoryOf(path_));
        file = std::fopen(path_.c_str(), "ab");
    } catch (const std::exception&) {
        file = nullptr;
    }
    bool ok = file && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    if (file) {
        ok = std::fclose(file) == 0 && ok;
    }
    if (!ok && !failed_) {
        failed_ = true;
        Log::Error("Cannot write the SDK record file " + path_);
    }
}

std::vector<nlohmann::json> RecordFile::ReadAll(const std::string& path) {
    std::vector<nlohmann::json> out;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // A torn or foreign line is skipped: the records around it still count.
        nlohmann::json record;
        std::string error;
        if (JsonInput::Parse(line, path, record, error)) {
            out.push_back(std::move(record));
        }
    }
    return out;
}

} // namespace engine::sdk
