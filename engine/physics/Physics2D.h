#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

/// The 2D query world of one engine: every enabled collider on an active object.
///
/// Hits come topmost first: by the sorting layer and order of the object's ISortingOrderSource component
/// (higher first; none counts as 0, 0), then by reverse hierarchy order (an object later in depth-first
/// pre-order over the loaded scenes is drawn later, so above; of two colliders on one object the later
/// one). A ray with a direction lists its hits by distance first, ties going topmost first.
class Physics2D : public EngineService {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    /// Casts longer than this are cut to it.
    static constexpr float kMaxCastDistance = 1e6f;

    explicit Physics2D(Engine& engine);
    static Physics2D& Current() { return Engine::Current().GetService<Physics2D>(); }

    /// Every collider in `layerMask` that the segment from `origin` along `direction` over `distance`
    /// touches. A zero direction (or a distance of 0) makes it a point query at `origin`.
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                         int32_t layerMask = Layers::kAllLayers) const;
    /// The first hit of RaycastAll; an empty hit when there is none.
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                         int32_t layerMask = Layers::kAllLayers) const;
    /// Colliders containing the point, topmost first.
    std::vector<Collider2D*> OverlapPointAll(Vector2 point, int32_t layerMask = Layers::kAllLayers) const;
    /// The topmost collider containing the point, or none.
    Collider2D* OverlapPoint(Vector2 point, int32_t layerMask = Layers::kAllLayers) const;
    /// True when `a` is drawn above `b` by the rule above.
    bool IsAbove(const Collider2D& a, const Collider2D& b) const;
    /// Colliders currently in the world.
    int ColliderCount() const;

    // Called by the colliders as they are enabled and disabled.
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);

private:
    struct Candidate;
    std::vector<Collider2D*> Live(int32_t layerMask) const;
    void SortTopmostFirst(std::vector<Candidate>& list) const;

    Engine& engine_;
    std::vector<Ref<Collider2D>> colliders_;
};

} // namespace engine
