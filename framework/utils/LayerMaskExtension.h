#pragma once
#include <cstdint>

namespace Sorvane::Utils {

class LayerMaskExtension {
public:
    LayerMaskExtension() = delete;

    /// The layer index of a one-layer mask: the integer part of log2 of the mask, read as 32 unsigned bits (the
    /// highest layer when several are set; layer 31 for a negative mask). -1 for an empty mask.
    static int ToGameObjectLayer(int32_t mask);
};

} // namespace Sorvane::Utils
