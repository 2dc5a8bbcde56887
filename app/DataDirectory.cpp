/*
 * Tests a data directory by really writing to it, and keeps a log file registered for as long as a
 * RunLog lives. DataDirectoryProblem returns its findings as text and logs nothing itself.
 */
#include "app/DataDirectory.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"

namespace app {

namespace fs = std::filesystem;

std::string DataDirectoryProblem(const std::string& path) {
    if (path.empty()) {
        return "no data directory: neither HOME nor XDG_DATA_HOME names an absolute path; give one with --data-dir";
    }
    const std::string prefix = "data directory " + path + " cannot be used: ";
    std::error_code error;
    if (fs::exists(path, error) && !fs::is_directory(path, error)) {
        return prefix + "it is a file, not a directory";
    }
    fs::create_directories(path, error);
    // The outcome decides, not the error code, which only supplies the wording.
    if (!fs::is_directory(path)) {
        return prefix + (error ? error.message() : std::string("a file of that name is in the way"));
    }
    // A directory can exist and still refuse writes (read-only, full): try one.
    const fs::path probe = fs::path(path) / ".glimmora-write-test";
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    if (!file) {
        return prefix + std::strerror(errno);
    }
    const char byte = 0;
    // One byte would fit in the stdio buffer, so the flush is what makes a full disk show up.
    bool written = std::fwrite(&byte, 1, 1, file) == 1 && std::fflush(file) == 0;
    // Saved at once, because closing and removing the file can overwrite errno.
    const int writeErrno = errno;
    written = std::fclose(file) == 0 && written;
    const int closeErrno = errno;
    fs::remove(probe, error);
    if (!written) {
        return prefix + std::strerror(writeErrno != 0 ? writeErrno : closeErrno);
    }
    return {};
}

RunLog::RunLog(const std::string& dataDir) {
    const fs::path current = fs::path(dataDir) / "glimmora.log";
    const fs::path previous = fs::path(dataDir) / "glimmora.log.1";
    std::error_code error;
    if (fs::exists(current, error)) {
        // Renaming replaces an older glimmora.log.1, and has to happen before the sink opens the
        // current name.
        fs::rename(current, previous, error);
    }
    sink_ = std::make_unique<engine::FileSink>(current.string());
    engine::Log::AddSink(sink_.get());
}

RunLog::~RunLog() {
    // The log was given a raw pointer, so it must let go before sink_ is destroyed.
    engine::Log::RemoveSink(sink_.get());
}

} // namespace app
