/*
 * Scales the turn by unscaled frame time: speed 90 over 0.5 seconds gives 45 degrees.
 */
#include "framework/common/Rotator.h"

#include "engine/core/Engine.h"

namespace Sorvane::Common {

void Rotator::OnUpdate() {
    GetTransform().Rotate(axis, speed * engine::Time::UnscaledDeltaTime(), space);
}

} // namespace Sorvane::Common
