#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

/// An axis-aligned rectangle in its object's local plane, centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    /// Width and height in local units; the sign is ignored.
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }

    bool ContainsLocal(Vector2 local) const override;
    void AppendLocalEdges(std::vector<Edge>& out) const override;

private:
    Vector2 size_{1, 1};
};

} // namespace engine
