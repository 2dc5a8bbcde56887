#pragma once
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"

namespace engine {

/// Base of the 2D shapes. A collider takes part in queries while it is enabled and its object is active;
/// its shape lives in its object's local plane and follows the object's world transform (translation,
/// rotation, scale). Its layer is its object's layer.
class Collider2D : public Behaviour {
public:
    using Edge = std::pair<Vector2, Vector2>;

    /// Shift of the shape in local units.
    Vector2 Offset() const { return offset_; }
    void SetOffset(Vector2 offset) { offset_ = offset; }
    int Layer() const;

    /// Whether the world point lies inside the shape (edges included for boxes). False while the collider
    /// is disabled or its object inactive.
    bool OverlapPoint(Vector2 world) const;
    /// World point to the collider's local plane, projected along the world z axis. False when the
    /// transform flattens the plane (a zero scale, or a plane seen edge-on).
    bool WorldToLocal(Vector2 world, Vector2& local) const;
    Vector2 LocalToWorld(Vector2 local) const;

    /// Local-space containment, offset included.
    virtual bool ContainsLocal(Vector2 local) const = 0;
    /// Local-space outline as closed edges, offset included.
    virtual void AppendLocalEdges(std::vector<Edge>& out) const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider2D() = default;

private:
    Vector2 offset_;
};

} // namespace engine
