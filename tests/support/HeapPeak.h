#pragma once
#include <cstddef>
#include <functional>
#include <optional>

namespace testsupport {

/// The most heap bytes in use at once while `fn` runs, above what was in use when it began; exceptions
/// from `fn` are swallowed. Nothing when the build has no address sanitizer, whose allocator hooks it uses.
std::optional<size_t> HeapPeak(const std::function<void()>& fn);

} // namespace testsupport
