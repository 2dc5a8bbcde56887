#pragma once
#include <cstdint>

namespace engine {

/// Instruction sets the rasteriser's inner loops come in. Every set gives the same pixels; the best one the
/// processor has is picked at run time.
enum class KernelSet : int32_t {
    Scalar = 0,
    Sse2 = 1,
    Avx2 = 2,
};

/// The best set this processor runs.
KernelSet BestKernelSet();
/// Whether this processor runs the set.
bool IsKernelSetSupported(KernelSet set);

} // namespace engine
