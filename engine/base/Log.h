#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel : int32_t { Info = 0, Warning = 1, Error = 2, Exception = 3 };

const char* ToString(LogLevel level);

struct LogEntry {
    LogLevel level;
    std::string text;
};

/// Receives every line written to the engine log.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

/// The engine log. Process-wide: it is infrastructure, not game state, and is usable without an engine.
namespace Log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
/// Writes an exception's message and, for engine exceptions, its stack text.
void Exception(const std::exception& e);
void Write(LogLevel level, std::string_view text);

void AddSink(LogSink* sink);
void RemoveSink(LogSink* sink);
/// The console sink writes to stderr; on by default, tests turn it down to errors only.
void SetConsoleLevel(LogLevel minimum);
void SetConsoleEnabled(bool enabled);
} // namespace Log

/// Keeps every line in memory, for tests.
class CaptureSink : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(LogLevel level, std::string_view text) const;
    bool ContainsSubstring(LogLevel level, std::string_view part) const;
    size_t Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
};

/// Appends every line to a file.
class FileSink : public LogSink {
public:
    explicit FileSink(const std::string& path);
    ~FileSink() override;
    void Write(LogLevel level, std::string_view text) override;
    bool IsOpen() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
};

} // namespace engine
