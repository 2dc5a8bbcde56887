#pragma once
#include <cstdint>

namespace engine {

/// How a graphic is shaded: as authored, or in grey (disabled-looking buttons).
enum class MaterialVariant : int32_t { Normal = 0, Grayscale = 1 };

} // namespace engine
