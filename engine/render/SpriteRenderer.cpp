/*
 * Works out where a sprite lies and how its layer ranks, computing afresh on each call.
 * LocalBounds gives the box around the pivot, and WorldBounds carries that box's corners through
 * the object's matrix.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/SortingLayers.h"

namespace engine {

int32_t SpriteRenderer::SortingLayerRank() const {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->GetService<SortingLayers>().Rank(sortingLayerName_) : 0;
}

Rect SpriteRenderer::LocalBounds() const {
    const Sprite* sprite = sprite_.Get();
    if (!sprite || !(sprite->PixelsPerUnit() > 0)) {
        return {};
    }
    const Vector2 size = sprite->BoundsSize();
    Vector2 min = -sprite->Pivot() / sprite->PixelsPerUnit();
    if (flipX_) {
        // Mirroring swaps the ends: a span from -0.2 to 0.8 becomes -0.8 to 0.2, so the new
        // minimum is the old maximum negated.
        min.x = -(min.x + size.x);
    }
    if (flipY_) {
        min.y = -(min.y + size.y);
    }
    return {min.x, min.y, size.x, size.y};
}

Rect SpriteRenderer::WorldBounds() const {
    const Transform& t = GetTransform();
    if (!sprite_) {
        const Vector3 p = t.Position();
        return {p.x, p.y, 0, 0};
    }
    const Rect local = LocalBounds();
    const Matrix4x4 m = t.LocalToWorldMatrix();
    const Vector2 corners[4] = {local.min(), {local.xMax(), local.yMin()}, local.max(), {local.xMin(), local.yMax()}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // All four corners count, since under rotation any of them can be the extreme one.
    for (Vector2 c : corners) {
        const Vector3 w = m.MultiplyPoint(c);
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace engine
