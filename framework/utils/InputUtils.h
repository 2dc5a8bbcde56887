#pragma once
#include "engine/base/Math.h"

namespace Sorvane::Utils {

class InputUtils {
public:
    InputUtils() = delete;

    /// Whether a user-interface ray cast of the pointer event system at the screen point hits any graphic.
    static bool IsPointerOverUI(engine::Vector2 pos);
};

} // namespace Sorvane::Utils
