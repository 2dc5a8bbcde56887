#pragma once
#include "framework/core/BaseMono.h"

namespace Sorvane::Utils {

/// An entity without behaviour of its own; scenes may still carry it.
class ScreenShooter : public Core::BaseMono {};

} // namespace Sorvane::Utils
