#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace Sorvane::Utils {

/// A scene component without behaviour; only its authored settings exist.
class ScreenShooterSingle : public engine::Behaviour {
public:
    /// Size factor of the shot.
    int32_t resolution = 1;
    /// The key that would take the shot. The engine's input has no key codes yet, so it is kept as a number.
    int32_t keyCode = 0;
};

} // namespace Sorvane::Utils
