/*
 * Passes each log line to stderr and to the registered sinks, and implements two sinks: one stores
 * lines in memory, the other appends them to a file. The level helpers and Exception end in
 * Log::Write, which works on one process-wide state under its mutex. Sink and console changes take
 * the same mutex, so none can land halfway through a line.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "engine/base/Exception.h"

namespace engine {

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "Info";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Error:
        return "Error";
    case LogLevel::Exception:
        return "Exception";
    }
    return "?";
}

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<LogSink*> sinks;
    bool consoleEnabled = true;
    LogLevel consoleLevel = LogLevel::Info;
};
// Built on the first call, so code that logs while other globals are still being constructed finds
// it ready.
LogState& State() {
    static LogState state;
    return state;
}
} // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // The console level filters stderr only. With it set to Error, a Warning is not printed but
    // still reaches the sinks below.
    if (s.consoleEnabled && level >= s.consoleLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
    }
    // The mutex is held here and is not recursive: a sink must not log, add or remove sinks from
    // its own Write.
    for (auto* sink : s.sinks) {
        sink->Write(level, text);
    }
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

void Exception(const std::exception& e) {
    std::string text;
    if (auto* ex = dynamic_cast<const engine::Exception*>(&e)) {
        text = ex->TypeName() + ": " + ex->Message();
        if (!ex->StackTrace().empty()) {
            text += "\n" + ex->StackTrace();
        }
    } else {
        text = e.what();
    }
    Write(LogLevel::Exception, text);
}

// Stores the bare pointer, so the sink must be removed before it is destroyed. A sink added twice
// gets each line twice, and one RemoveSink takes out both entries.
void AddSink(LogSink* sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(sink);
}

void RemoveSink(LogSink* sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

void SetConsoleLevel(LogLevel minimum) {
    std::lock_guard lock(State().mutex);
    State().consoleLevel = minimum;
}

void SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().consoleEnabled = enabled;
}

} // namespace Log

void CaptureSink::Write(LogLevel level, std::string_view text) { entries_.push_back({level, std::string(text)}); }

bool CaptureSink::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

bool CaptureSink::ContainsSubstring(LogLevel level, std::string_view part) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(part) != std::string::npos;
    });
}

size_t CaptureSink::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

// A failed open leaves file_ null: Write then drops its lines, and IsOpen() is how a caller finds
// out.
FileSink::FileSink(const std::string& path) : file_(std::fopen(path.c_str(), "a")) {}

FileSink::~FileSink() {
    if (file_) {
        std::fclose(file_);
    }
}

void FileSink::Write(LogLevel level, std::string_view text) {
    if (!file_) {
        return;
    }
    std::fprintf(file_, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
    // Flushed per line, so lines already logged are not lost in the stdio buffer if the process
    // dies.
    std::fflush(file_);
}

} // namespace engine
