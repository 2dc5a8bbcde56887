#pragma once
#include <cstdint>

namespace engine {

/// The pointer events the event system delivers.
enum class PointerEventKind : int32_t {
    Down = 0,
    Up = 1,
    Click = 2,
    BeginDrag = 3,
    Drag = 4,
    EndDrag = 5,
};

} // namespace engine
