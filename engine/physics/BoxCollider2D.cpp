/*
 * Gives the 2D queries a rectangle as a containment test and as four outline edges, both built
 * from the same half extents around the offset.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::ContainsLocal(Vector2 local) const {
    Vector2 d = local - Offset();
    return std::fabs(d.x) <= std::fabs(size_.x) / 2 && std::fabs(d.y) <= std::fabs(size_.y) / 2;
}

void BoxCollider2D::AppendLocalEdges(std::vector<Edge>& out) const {
    Vector2 h{std::fabs(size_.x) / 2, std::fabs(size_.y) / 2};
    Vector2 o = Offset();
    Vector2 c[4] = {o + Vector2{-h.x, -h.y}, o + Vector2{h.x, -h.y}, o + Vector2{h.x, h.y}, o + Vector2{-h.x, h.y}};
    for (int i = 0; i < 4; ++i) {
        // The modulo joins corner 3 back to corner 0 and closes the outline.
        out.emplace_back(c[i], c[(i + 1) % 4]);
    }
}

} // namespace engine
