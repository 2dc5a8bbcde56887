/*
 * Stores closed outlines as point lists and answers two geometric questions about them: whether a
 * local point lies inside, and which edges they have. Points are kept without the collider's
 * offset, which is applied when queried: ContainsLocal subtracts it from the tested point,
 * AppendLocalEdges adds it to the edge ends.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <string>

#include "engine/base/Exception.h"

namespace engine {

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0) {
        throw ArgumentOutOfRangeException("Path count can't be negative: " + std::to_string(count));
    }
    paths_.resize(static_cast<size_t>(count));
}

// With no paths, PathCount() is 0, so even index 0 throws.
void PolygonCollider2D::CheckIndex(int index) const {
    if (index < 0 || index >= PathCount()) {
        throw ArgumentOutOfRangeException("Path index " + std::to_string(index) + " is outside 0.." +
                                          std::to_string(PathCount() - 1));
    }
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
    CheckIndex(index);
    paths_[static_cast<size_t>(index)] = std::move(points);
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
    CheckIndex(index);
    return paths_[static_cast<size_t>(index)];
}

const std::vector<Vector2>& PolygonCollider2D::Points() const {
    static const std::vector<Vector2> none;
    // The static empty vector gives the returned reference something lasting to refer to when
    // there is no path.
    return paths_.empty() ? none : paths_.front();
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    if (paths_.empty()) {
        paths_.emplace_back();
    }
    paths_.front() = std::move(points);
}

int PolygonCollider2D::TotalPointCount() const {
    size_t n = 0;
    for (auto& p : paths_) {
        n += p.size();
    }
    return static_cast<int>(n);
}

bool PolygonCollider2D::ContainsLocal(Vector2 local) const {
    Vector2 p = local - Offset();
    bool inside = false;
    for (auto& path : paths_) {
        const size_t n = path.size();
        // j trails i by one and starts at the last point, so the closing edge is tested too; an
        // empty path skips the loop.
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            Vector2 a = path[i], b = path[j];
            // Half-open in y so a vertex on the ray's line is counted once.
            if ((a.y > p.y) != (b.y > p.y)) {
                // The ends lie on different sides of p.y, so the divisor is never zero. With
                // a=(0,0), b=(4,2), p=(1,1), x is 2 and the crossing counts.
                float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
                if (p.x < x) {
                    inside = !inside;
                }
            }
        }
    }
    return inside;
}

void PolygonCollider2D::AppendLocalEdges(std::vector<Edge>& out) const {
    Vector2 o = Offset();
    for (auto& path : paths_) {
        const size_t n = path.size();
        for (size_t i = 0; i < n; ++i) {
            // The modulo closes the outline: three points give edges 0-1, 1-2 and 2-0.
            out.emplace_back(path[i] + o, path[(i + 1) % n] + o);
        }
    }
}

} // namespace engine
