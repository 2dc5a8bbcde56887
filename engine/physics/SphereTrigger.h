#pragma once
#include "engine/physics/Collider3D.h"

namespace engine {

/// A sphere trigger volume. Under a non-uniform scale it stays a sphere, sized by the largest axis.
class SphereTrigger : public Collider3D {
public:
    /// Radius in local units.
    float Radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius; }

    WorldVolume GetWorldVolume() const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
