#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Engine.h"
#include "engine/render/Image.h"
#include "engine/render/RectInt.h"
#include "engine/render/RenderTarget.h"

namespace engine {

class Camera;
class Canvas;
class Rasterizer;
class SoftShadow;
class SpriteImage;
class SpriteRenderer;
struct Affine2D;
class Texture;

/// Draws the scene into the screen frame once per frame, in the render phase (pixel-exact and deterministic):
///
/// 1. the frame is cleared to the main camera's background colour (black without a main camera);
/// 2. the main camera's view: every enabled sprite renderer on an active object, by sorting layer, then order,
///    then hierarchy order (depth-first pre-order over the loaded scenes; later draws above);
/// 3. the canvases, in the order their pointer rays see them from below: camera and world canvases (through
///    their camera) under the screen overlays, then by sorting order, then the root created earlier below,
///    then hierarchy order; canvas-group alphas multiply into the graphics, rect masks clip their subtrees;
/// 4. banner and medium-rectangle placeholders, then a full-screen ad placeholder (AdPlaceholders).
///
/// Cameras project orthographically; a perspective camera draws each sprite at the scale of its pivot's depth and
/// skips sprites behind it. Making the renderer also makes the label renderer, so layouts measure real text.
class SceneRenderer : public EngineService {
public:
    explicit SceneRenderer(Engine& engine);
    ~SceneRenderer() override;
    static SceneRenderer& Current() { return Engine::Current().GetService<SceneRenderer>(); }

    /// The screen frame as last drawn, the screen's size (transparent until the first draw).
    RenderTarget& Frame();
    /// Whether the render phase draws the frame; on by default.
    bool AutoRender() const { return autoRender_; }
    void SetAutoRender(bool on) { autoRender_ = on; }
    /// Draws the screen frame now.
    void RenderFrame();
    /// Frames drawn into the screen frame so far.
    int64_t FramesRendered() const { return framesRendered_; }

    /// One camera's view into `target`: cleared to its background colour, its sprites, then the camera and world
    /// canvases that draw through it.
    void RenderCamera(Camera& camera, RenderTarget& target);

    /// The sprite renderers a camera draws, bottom first.
    static std::vector<SpriteRenderer*> SpritesInDrawOrder();
    /// Maps world points to target pixels for a camera, at `depth` in front of it for a perspective camera.
    static Matrix4x4 WorldToPixels(const Camera& camera, float depth = 0);

private:
    struct Painter;
    struct PainterLayer;
    struct MaskLayer;
    /// Renders a sprite mask's coverage (and its parents') for a target of this size.
    void MakeMask(MaskLayer& mask, const RenderTarget& target);
    /// Draws the soft shadow of an image whose rectangle `rect` maps to pixels by `toPixels`.
    void DrawSoftShadow(Rasterizer& raster, const SpriteImage& image, const SoftShadow& shadow, const Rect& rect,
                        const Affine2D& toPixels, float alpha);
    /// Draws a camera's sprites; `clear`, when given, is the colour the whole target is cleared to first (left out
    /// when the first sprite covers it opaquely).
    void DrawSprites(Rasterizer& raster, const Camera& camera, std::optional<Color> clear);
    /// Draws the root canvases that `accept` takes.
    void DrawCanvases(Rasterizer& raster, bool (*accept)(const Canvas& root, const Camera* camera),
                      const Camera* camera);
    /// The graphics of the root canvases that `accept` takes, in drawing order.
    Painter CollectCanvases(bool (*accept)(const Canvas& root, const Camera* camera), const Camera* camera);
    /// How DrawItems treats the graphics of flattened groups: through their pictures (on the screen), one by one
    /// (other targets), or one by one at their alpha within the group (making a group's picture).
    enum class Flatten { Yes, No, Inside };
    /// Draws the painter's graphics [first, last).
    void DrawItems(Rasterizer& raster, const Painter& painter, size_t first, size_t last, Flatten flatten);
    /// Draws a flattened group's picture, made again when what it shows changed; false when its graphics are to
    /// be drawn one by one instead.
    bool DrawLayer(Rasterizer& raster, const Painter& painter, const PainterLayer& layer);
    /// What a flattened group's picture is made from, and the pixels it may cover.
    std::vector<uint64_t> LayerKey(const Painter& painter, const PainterLayer& layer, const RenderTarget& target,
                                   RectInt& box, bool& usable);
    /// An opaque picture over the screen from one edge to the other, or over all of it: what is drawn under it
    /// shows only in the bands it leaves uncovered (none, one or two).
    struct Cover {
        size_t item;
        RectInt uncovered[2];
        int bands = 0;
    };
    /// The last of the painter's graphics that covers `target` so, if one does.
    std::optional<Cover> TopCover(const Painter& painter, const RenderTarget& target);
    /// Whether every texel of `source` in the texture's premultiplied pixels is opaque, kept per texture version.
    bool OpaqueIn(const Texture& texture, const RectInt& source);
    /// Grey premultiplied pixels of a texture, kept until its pixels change.
    const Image& GrayscaleOf(const Texture& texture);

    Engine& engine_;
    RenderTarget frame_;
    bool autoRender_ = true;
    int64_t framesRendered_ = 0;
    struct Gray {
        uint64_t version = 0;
        Image pixels;
    };
    std::unordered_map<uint64_t, Gray> grays_;
    // Blurred alpha per shadowed image, kept while what it was made from stays the same.
    struct Shadow {
        std::vector<double> key;
        Image blurred;
        // The image's opaque cross in the picture's pixels, which the image itself covers.
        RectInt wide, tall;
        int64_t lastUsed = 0;
    };
    std::unordered_map<uint64_t, Shadow> shadows_;
    struct Opacity {
        uint64_t version = 0;
        RectInt source;
        bool opaque = false;
    };
    std::unordered_map<uint64_t, Opacity> opacity_;
    // The picture of each flattened group, kept while what it was made from stays the same.
    struct GroupLayer {
        std::vector<uint64_t> key;  // what the picture shows
        std::vector<uint64_t> seen; // what the group showed when last drawn
        bool made = false;
        RenderTarget pixels;
        RectInt box;
        int64_t lastUsed = 0;
    };
    std::unordered_map<uint64_t, GroupLayer> groupLayers_;
};

} // namespace engine
