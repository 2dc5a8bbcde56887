#pragma once
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"

namespace engine {

/// Base of the small 3D trigger volumes. A volume takes part while it is enabled and its object active;
/// its shape follows the object's world transform.
class Collider3D : public Behaviour {
public:
    /// The volume in world space: a sphere, or an axis-aligned box.
    struct WorldVolume {
        bool isSphere = false;
        Vector3 center;
        float radius = 0;
        Vector3 min, max;
    };

    /// Centre in local units.
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center) { center_ = center; }

    virtual WorldVolume GetWorldVolume() const = 0;
    /// Whether the two volumes overlap or touch.
    bool Overlaps(const Collider3D& other) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider3D() = default;

private:
    Vector3 center_;
};

} // namespace engine
