#pragma once
#include <memory>
#include <string>

namespace engine {
class FileSink;
}

namespace app {

/// Why the data directory cannot keep the player's progress (it cannot be created, is not a directory, or
/// refuses a write), naming the path; empty when it is usable. Creates it when missing.
std::string DataDirectoryProblem(const std::string& path);

/// The run's log file, glimmora.log in the data directory: the previous run's log is kept as glimmora.log.1 and
/// older ones are dropped, so the log never grows past two runs.
class RunLog {
public:
    explicit RunLog(const std::string& dataDir);
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

private:
    std::unique_ptr<engine::FileSink> sink_;
};

} // namespace app
