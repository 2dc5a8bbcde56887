#pragma once
#include "framework/utils/Bounds.h"

namespace Sorvane::Utils {

/// What TransformExtensions::GetBounds needs of a component that draws: its world bounds, and whether it
/// draws particles. The engine has no renderer components yet; drawing components implement this beside
/// their engine base.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    /// The box around what it draws, in world space.
    virtual Bounds GetBounds() const = 0;
    virtual bool IsParticleRenderer() const { return false; }
};

} // namespace Sorvane::Utils
