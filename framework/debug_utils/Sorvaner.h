#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "framework/debug_utils/SorvanerDraw.h"

namespace Sorvane::DebugUtils {

/// The framework's log facade, written through the engine log with an empty prefix. Two levels,
/// information and error; there is no warning operation.
class Sorvaner : public SorvanerDraw {
public:
    Sorvaner() = delete;

    /// Joins the values' texts with ", " (a null value adds no text) and writes them at information level.
    template <class... Ts> static void Log(const Ts&... os) {
        Write_(engine::LogLevel::Info, Join_({engine::FormatArg(os)...}));
    }
    /// As Log, at error level.
    template <class... Ts> static void LogError(const Ts&... os) {
        Write_(engine::LogLevel::Error, Join_({engine::FormatArg(os)...}));
    }
    /// Composite formatting of the values ("{0}" when the format is empty) at information level; a format
    /// that does not fit the values throws before anything is written.
    template <class... Ts> static void LogFormat(std::string_view format, const Ts&... os) {
        const engine::FormatArg args[] = {engine::FormatArg(os)..., engine::FormatArg()};
        Write_(engine::LogLevel::Info, Format_(format, std::span(args, sizeof...(Ts))));
    }
    /// A null format counts as empty.
    template <class... Ts> static void LogFormat(const char* format, const Ts&... os) {
        LogFormat(std::string_view(format ? format : ""), os...);
    }
    /// As LogFormat, at error level.
    template <class... Ts> static void LogErrorFormat(std::string_view format, const Ts&... os) {
        const engine::FormatArg args[] = {engine::FormatArg(os)..., engine::FormatArg()};
        Write_(engine::LogLevel::Error, Format_(format, std::span(args, sizeof...(Ts))));
    }
    template <class... Ts> static void LogErrorFormat(const char* format, const Ts&... os) {
        LogErrorFormat(std::string_view(format ? format : ""), os...);
    }

private:
    static std::string_view ValidateFormat(std::string_view format) { return format.empty() ? "{0}" : format; }
    static std::string GetMethod(bool e = false) { return {}; }

    static std::string Join_(std::initializer_list<engine::FormatArg> values);
    static std::string Format_(std::string_view format, std::span<const engine::FormatArg> values);
    static void Write_(engine::LogLevel level, const std::string& message);
};

} // namespace Sorvane::DebugUtils
