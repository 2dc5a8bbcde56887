/*
 * Answers 2D point and ray queries over the registered colliders. RaycastAll does the work: it
 * maps the query into the local plane of each live collider, takes either containment of the
 * origin or the nearest outline crossing, and sorts the results by distance and then by drawing
 * order. The other queries are built on it and share its order. Colliders are held through handles
 * and filtered by state and layer at query time, so a layer change needs no new registration.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/ISortingOrderSource.h"

namespace engine {

namespace {

// What decides which of two colliders is drawn on top; the fields are compared in the order they
// are declared.
struct DrawKey {
    int32_t layerRank = 0;
    int32_t order = 0;
    /// Scene index, then sibling indices from the root down.
    std::vector<int> path;
    int component = 0;
};

template <class List> int IndexIn(const List& list, const void* item) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

DrawKey KeyOf(const Collider2D& c, const std::vector<Scene*>& scenes) {
    DrawKey key;
    const GameObject& go = c.GetGameObject();
    if (auto* source = go.GetComponent<ISortingOrderSource>()) {
        key.layerRank = source->SortingLayerRank();
        key.order = source->SortingOrder();
    }
    key.component = IndexIn(go.Components(), &c);
    const GameObject* at = &go;
    // Indices are pushed from the object upwards and reversed at the end. The third child of the
    // second root in the first scene gets the path {0, 1, 2}.
    for (; at->Parent(); at = at->Parent()) {
        key.path.push_back(IndexIn(at->Parent()->Children(), at));
    }
    Scene* scene = at->GetScene();
    key.path.push_back(scene ? IndexIn(scene->RootObjects(), at) : -1);
    auto s = std::find(scenes.begin(), scenes.end(), scene);
    key.path.push_back(s == scenes.end() ? -1 : static_cast<int>(s - scenes.begin()));
    std::reverse(key.path.begin(), key.path.end());
    return key;
}

// Pre-order: an ancestor's path is a prefix of its descendants', which lexicographic order puts first.
bool Above(const DrawKey& a, const DrawKey& b) {
    if (a.layerRank != b.layerRank) {
        return a.layerRank > b.layerRank;
    }
    if (a.order != b.order) {
        return a.order > b.order;
    }
    if (a.path != b.path) {
        // The operands are swapped on purpose: a is above when b's path comes first. So {0, 1, 2}
        // is above its parent {0, 1} and also above {0, 0, 5}.
        return std::lexicographical_compare(b.path.begin(), b.path.end(), a.path.begin(), a.path.end());
    }
    return a.component > b.component;
}

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

} // namespace

struct Physics2D::Candidate {
    Collider2D* collider;
    DrawKey key;
    float fraction;
    Vector2 point;
    Vector2 normal;
};

Physics2D::Physics2D(Engine& engine) : engine_(engine) {}

void Physics2D::Register(Collider2D& collider) {
    // Removing the collider first keeps it from being listed twice, which would report it twice in
    // a query.
    Unregister(collider);
    colliders_.emplace_back(collider);
}

void Physics2D::Unregister(Collider2D& collider) {
    ObjectId id = collider.Id();
    std::erase_if(colliders_, [id](const Ref<Collider2D>& r) { return r.Id() == id || !r.IsAlive(); });
}

int Physics2D::ColliderCount() const {
    return static_cast<int>(Live(Layers::kAllLayers).size());
}

std::vector<Collider2D*> Physics2D::Live(int32_t layerMask) const {
    std::vector<Collider2D*> out;
    for (auto& r : colliders_) {
        Collider2D* c = r.Get();
        if (c && c->IsActiveAndEnabled() && Layers::MaskContains(layerMask, c->Layer())) {
            out.push_back(c);
        }
    }
    return out;
}

void Physics2D::SortTopmostFirst(std::vector<Candidate>& list) const {
    std::stable_sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
        // Colliders that contain the origin all have fraction 0, so a point query is ordered by
        // the draw keys alone.
        if (a.fraction != b.fraction) {
            return a.fraction < b.fraction;
        }
        return Above(a.key, b.key);
    });
}

bool Physics2D::IsAbove(const Collider2D& a, const Collider2D& b) const {
    auto scenes = engine_.LoadedScenes();
    return Above(KeyOf(a, scenes), KeyOf(b, scenes));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int32_t layerMask) const {
    const auto scenes = engine_.LoadedScenes();
    Vector2 dir = direction.Normalized();
    // NaN is handled apart because clamp would let it through. The upper limit turns an infinite
    // distance into a finite end point, which the local mapping below needs.
    float length = std::isnan(distance) ? 0.0f : std::clamp(distance, 0.0f, kMaxCastDistance);
    bool pointQuery = dir.SqrMagnitude() == 0 || length == 0;
    Vector2 end = origin + dir * length;

    std::vector<Candidate> found;
    std::vector<Collider2D::Edge> edges;
    for (Collider2D* c : Live(layerMask)) {
        Vector2 a, b;
        if (!c->WorldToLocal(origin, a)) {
            continue;
        }
        if (c->ContainsLocal(a)) {
            // Starting inside counts as a hit at distance 0 at the origin itself. No edge was
            // crossed, so there is no surface normal to give.
            found.push_back({c, KeyOf(*c, scenes), 0.0f, origin, {}});
            continue;
        }
        if (pointQuery || !c->WorldToLocal(end, b)) {
            continue;
        }
        // The map to local space is affine, so the fraction along the segment is the same in both spaces.
        // Starting outside, the first outline crossing enters the shape under the even-odd rule too.
        edges.clear();
        c->AppendLocalEdges(edges);
        Vector2 r = b - a;
        // Valid fractions stop at 1, so any accepted crossing beats this start value.
        float best = 2.0f;
        const Collider2D::Edge* entered = nullptr;
        for (auto& e : edges) {
            Vector2 s = e.second - e.first;
            float denom = Cross(r, s);
            // The segment is parallel to this edge, or one of the two has almost no length, and
            // the divisions below would blow up.
            if (std::fabs(denom) < 1e-12f) {
                continue;
            }
            Vector2 ap = e.first - a;
            // Solves a + r * t = e.first + s * u. For a ray from (-2, 0) to (2, 0) and a unit box
            // at the origin, the left edge gives denom = -4, t = 0.375 and u = 0.5, so the hit is
            // at x = -0.5.
            float t = Cross(ap, s) / denom;
            float u = Cross(ap, r) / denom;
            if (t >= 0 && t <= 1 && u >= 0 && u <= 1 && t < best) {
                best = t;
                entered = &e;
            }
        }
        if (!entered) {
            continue;
        }
        // The normal is taken from the edge's world end points, since a local normal carried
        // through an uneven scale would no longer be perpendicular to the edge.
        Vector2 p = c->LocalToWorld(entered->first), q = c->LocalToWorld(entered->second);
        Vector2 n = Vector2{q.y - p.y, p.x - q.x}.Normalized();
        // Winding differs between shapes and flips under mirroring, so the normal is turned to
        // face against the ray.
        if (Vector2::Dot(n, dir) > 0) {
            n = -n;
        }
        found.push_back({c, KeyOf(*c, scenes), best, origin + (end - origin) * best, n});
    }
    SortTopmostFirst(found);

    std::vector<RaycastHit2D> hits;
    hits.reserve(found.size());
    for (auto& f : found) {
        hits.emplace_back(*f.collider, f.point, f.normal, f.fraction * length, f.fraction);
    }
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) const {
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D() : hits.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int32_t layerMask) const {
    std::vector<Collider2D*> out;
    for (auto& hit : RaycastAll(point, Vector2::zero(), 0, layerMask)) {
        out.push_back(hit.GetCollider());
    }
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int32_t layerMask) const {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

} // namespace engine
