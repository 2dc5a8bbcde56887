#pragma once
#include "engine/core/VisualChange.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// A whole texture drawn into its rectangle, tinted by its colour (pictures made at run time or loaded
/// from the web).
class TextureImage : public Graphic {
public:
    /// The texture, or none (then it draws a plain rectangle of its colour).
    Texture* GetTexture() const { return texture_.Get(); }
    void SetTexture(Texture* texture) { texture_ = texture; MarkVisualChange(); }
    /// The part of the texture shown, in normalised texture coordinates.
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(Rect uv) { uvRect_ = uv; MarkVisualChange(); }

private:
    Ref<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

} // namespace engine
