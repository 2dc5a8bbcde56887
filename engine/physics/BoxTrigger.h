#pragma once
#include "engine/physics/Collider3D.h"

namespace engine {

/// A box trigger volume. In world space it is the axis-aligned box around the transformed box, so a
/// rotated box reaches a little further than its faces.
class BoxTrigger : public Collider3D {
public:
    /// Edge lengths in local units; the sign is ignored.
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size) { size_ = size; }

    WorldVolume GetWorldVolume() const override;

private:
    Vector3 size_{1, 1, 1};
};

} // namespace engine
