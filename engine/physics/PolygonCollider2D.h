#pragma once
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

/// One or more closed outlines in its object's local plane. A point is inside when a ray from it crosses
/// the outlines an odd number of times, counting every path together, so a path inside another cuts a hole.
class PolygonCollider2D : public Collider2D {
public:
    int PathCount() const { return static_cast<int>(paths_.size()); }
    /// Adds empty paths or drops the last ones. A negative count throws ArgumentOutOfRangeException.
    void SetPathCount(int count);
    /// Replaces path `index` (0..PathCount-1; others throw ArgumentOutOfRangeException).
    void SetPath(int index, std::vector<Vector2> points);
    const std::vector<Vector2>& GetPath(int index) const;
    /// The points of path 0 (none when there is no path).
    const std::vector<Vector2>& Points() const;
    /// Replaces path 0, adding it when there is no path; the other paths stay.
    void SetPoints(std::vector<Vector2> points);
    int TotalPointCount() const;

    bool ContainsLocal(Vector2 local) const override;
    void AppendLocalEdges(std::vector<Edge>& out) const override;

private:
    void CheckIndex(int index) const;
    std::vector<std::vector<Vector2>> paths_;
};

} // namespace engine
