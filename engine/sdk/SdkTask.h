#pragma once
#include <cstdint>
#include <string>

namespace engine::sdk {

/// How an asynchronous SDK operation ended, read as a finished .NET-style task: IsCompleted is true whatever
/// the end, so callers test cancelled, then faulted, then completed.
class SdkTask {
public:
    enum class Status : int32_t { RanToCompletion = 0, Faulted = 1, Canceled = 2 };

    SdkTask() = default;
    explicit SdkTask(Status status, std::string error = {}) : status_(status), error_(std::move(error)) {}

    Status GetStatus() const { return status_; }
    bool IsCompleted() const { return true; }
    bool IsCompletedSuccessfully() const { return status_ == Status::RanToCompletion; }
    bool IsFaulted() const { return status_ == Status::Faulted; }
    bool IsCanceled() const { return status_ == Status::Canceled; }
    /// The fault's message; empty unless faulted.
    const std::string& Error() const { return error_; }

private:
    Status status_ = Status::RanToCompletion;
    std::string error_;
};

} // namespace engine::sdk
