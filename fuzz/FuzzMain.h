#pragma once
#include <cstddef>
#include <cstdint>

/// Defines the libFuzzer entry points of one target: an engine on a temporary data directory with the console
/// log off, then every input through the target's check, trapping on what the check reports.
#define GLIMMORA_FUZZ_TARGET(NAME)                                                                                     \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                                               \
        fuzzing::StartEngine();                                                                                        \
        return 0;                                                                                                      \
    }                                                                                                                  \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {                                          \
        fuzzing::RunOne(NAME, data, size);                                                                             \
        return 0;                                                                                                      \
    }

namespace fuzzing {
void StartEngine();
void RunOne(const char* target, const uint8_t* data, size_t size);
} // namespace fuzzing
