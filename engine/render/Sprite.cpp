/*
 * Builds sprites from a rectangle of a texture and supplies their physics outlines. Create checks
 * its input, then fills the new asset through the setters. PhysicsShapes is the one place outlines
 * are made: the count and the indexed getter both go through it, so they trace on demand and agree
 * with each other. Authored and traced outlines share shapes_, and authoredShapes_ tells which
 * kind it holds.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Exception.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteOutline.h"

namespace engine {

Sprite& Sprite::Create(Texture& texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(pixelsPerUnit > 0)) {
        throw ArgumentOutOfRangeException("A sprite needs a positive pixels-per-unit");
    }
    const RectInt pixels = RectInt::FromRect(rect);
    // The test uses the rounded rectangle, since that is what gets stored and later traced.
    if (pixels.width < 0 || pixels.height < 0 || !RectInt{0, 0, texture.Width(), texture.Height()}.Contains(pixels)) {
        throw ArgumentException("Sprite rectangle (" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " +
                                std::to_string(rect.width) + ", " + std::to_string(rect.height) +
                                ") is not inside texture '" + texture.Name() + "'");
    }
    Sprite& sprite = Engine::Current().CreateAsset<Sprite>(texture.Name());
    sprite.SetTexture(&texture, pixels);
    // The fraction becomes pixels of the rounded rectangle: 0.5 of a width of 64 is stored as 32.
    sprite.SetPivot({pivot.x * static_cast<float>(pixels.width), pivot.y * static_cast<float>(pixels.height)});
    sprite.SetPixelsPerUnit(pixelsPerUnit);
    return sprite;
}

SpriteBorder Sprite::Border() const {
    // std::clamp needs an upper limit no lower than its lower one, so a negative size counts as 0.
    auto clamp = [](float v, float limit) { return std::clamp(v, 0.0f, std::max(limit, 0.0f)); };
    SpriteBorder b;
    b.left = clamp(border_.left, width_);
    // Left and bottom are served first, and the opposite side gets what remains: width 10 with
    // left 8 and right 5 gives right 2.
    b.right = clamp(border_.right, width_ - b.left);
    b.bottom = clamp(border_.bottom, height_);
    b.top = clamp(border_.top, height_ - b.bottom);
    return b;
}

void Sprite::SetTexture(Texture* texture, RectInt rect) {
    texture_ = texture;
    textureRect_ = rect;
    SetPixelSize(static_cast<float>(rect.width), static_cast<float>(rect.height));
}

// Const, yet it may refill the mutable cache. The returned reference therefore shows different
// contents after a later retrace or a change of authored shapes.
const std::vector<std::vector<Vector2>>& Sprite::PhysicsShapes() const {
    if (authoredShapes_) {
        return shapes_;
    }
    const Texture* texture = texture_.Get();
    const ObjectId textureId = texture ? texture->Id() : ObjectId{};
    const uint64_t version = texture ? texture->Version() : 0;
    const Vector2 size{width_, height_};
    // The texture's id and version are compared together, because another texture could carry the
    // same version number.
    if (shapesValid_ && shapesTexture_ == textureId && shapesVersion_ == version && shapesRect_ == textureRect_ &&
        shapesPivot_ == pivot_ && shapesPixelsPerUnit_ == pixelsPerUnit_ && shapesSize_ == size) {
        return shapes_;
    }
    shapes_.clear();
    const float ppu = pixelsPerUnit_ > 0 ? pixelsPerUnit_ : kDefaultPixelsPerUnit;
    // With pivot (32, 32) and 100 pixels per unit, pixel (64, 64) becomes (0.32, 0.32).
    auto toLocal = [&](Vector2 pixel) { return (pixel - pivot_) / ppu; };
    if (texture && !texture->Pixels().Empty()) {
        for (const std::vector<Vector2>& outline : SpriteOutline::Trace(texture->Pixels(), textureRect_)) {
            std::vector<Vector2> local;
            local.reserve(outline.size());
            for (Vector2 p : outline) {
                local.push_back(toLocal(p));
            }
            shapes_.push_back(std::move(local));
        }
    } else if (width_ > 0 && height_ > 0) {
        // Nothing to trace: the whole rectangle, counter-clockwise.
        shapes_.push_back({toLocal({0, 0}), toLocal({width_, 0}), toLocal({width_, height_}), toLocal({0, height_})});
    }
    // Recorded even when no outline was found, so a fully transparent picture is not traced on
    // every call.
    shapesValid_ = true;
    shapesTexture_ = textureId;
    shapesVersion_ = version;
    shapesRect_ = textureRect_;
    shapesPivot_ = pivot_;
    shapesPixelsPerUnit_ = pixelsPerUnit_;
    shapesSize_ = size;
    return shapes_;
}

int Sprite::GetPhysicsShapeCount() const {
    return static_cast<int>(PhysicsShapes().size());
}

int Sprite::GetPhysicsShape(int index, std::vector<Vector2>& points) const {
    const auto& shapes = PhysicsShapes();
    if (index < 0 || index >= static_cast<int>(shapes.size())) {
        throw ArgumentOutOfRangeException("Physics shape " + std::to_string(index) + " of sprite '" + Name() +
                                          "' does not exist (it has " + std::to_string(shapes.size()) + ")");
    }
    points = shapes[static_cast<size_t>(index)];
    return static_cast<int>(points.size());
}

void Sprite::SetPhysicsShapes(std::vector<std::vector<Vector2>> shapes) {
    shapes_ = std::move(shapes);
    // From here PhysicsShapes returns these as they are; later changes to texture, pivot or scale
    // do not move them.
    authoredShapes_ = true;
}

void Sprite::ClearAuthoredPhysicsShapes() {
    authoredShapes_ = false;
    // The recorded inputs may still match, so without this the emptied list would be returned as a
    // valid result.
    shapesValid_ = false;
    shapes_.clear();
}

} // namespace engine
