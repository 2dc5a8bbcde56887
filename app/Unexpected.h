#pragma once
#include <exception>

namespace app {

/// Prints an unexpected failure with its stack (function names, and file:line where the build has them).
void ReportUnexpected(const std::exception& e);
/// Makes a crash (a fatal signal) print a readable stack before the process ends.
void InstallCrashReporting();

} // namespace app
