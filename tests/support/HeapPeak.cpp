/*
 * Keeps a running maximum of the heap bytes in use, fed by the address sanitizer's malloc hook
 * while a flag is set; without the sanitizer the given function is not even called.
 */
#include "tests/support/HeapPeak.h"

#include <algorithm>
#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; g++ ships no header for its allocator interface.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace testsupport {

#if defined(__SANITIZE_ADDRESS__)

namespace {

std::atomic<bool> gWatching{false};
std::atomic<size_t> gPeak{0};

void OnMalloc(const volatile void*, size_t size) {
    if (gWatching.load(std::memory_order_relaxed)) {
        // The hook runs before the new block counts as in use.
        size_t now = __sanitizer_get_current_allocated_bytes() + size;
        size_t peak = gPeak.load(std::memory_order_relaxed);
        // A failed exchange reloads `peak`, so the loop ends once this value is stored or another
        // thread has stored one at least as high.
        while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
        }
    }
}

void OnFree(const volatile void*) {}

} // namespace

std::optional<size_t> HeapPeak(const std::function<void()>& fn) {
    // A static, so the hooks go in once per process; between measurements gWatching keeps OnMalloc
    // idle.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    if (!installed) {
        return std::nullopt;
    }
    const size_t base = __sanitizer_get_current_allocated_bytes();
    // Starting from the base makes the result 0 when `fn` allocates nothing.
    gPeak = base;
    gWatching = true;
    try {
        fn();
    } catch (...) {
    }
    gWatching = false;
    return gPeak.load() - std::min(base, gPeak.load());
}

#else

std::optional<size_t> HeapPeak(const std::function<void()>& fn) {
    (void)fn;
    return std::nullopt;
}

#endif

} // namespace testsupport
