#include "framework/utils/LayerMaskExtension.h"

#include <bit>

namespace Sorvane::Utils {

// Exact on the bits: log2 in floating point rounds masks such as 0x7FFFFFFF up to the next layer.
int LayerMaskExtension::ToGameObjectLayer(int32_t mask) {
    return static_cast<int>(std::bit_width(static_cast<uint32_t>(mask))) - 1;
}

} // namespace Sorvane::Utils
