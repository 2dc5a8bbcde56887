/*
 * Draws the scene in software: sprites in sorting order, then canvas graphics, through a
 * Rasterizer into a RenderTarget. Canvases are walked into a flat list of items and sorted, and
 * DrawItems paints that list from the bottom up, making sprite masks, flattened group pictures,
 * soft shadows and grey textures when an item first needs them. Group pictures and shadows are
 * kept between frames under a key of what they were drawn from, and RenderFrame drops those that
 * go unused. RenderFrame also looks for an opaque picture across the screen, so that what lies
 * under it is drawn only in the bands it leaves open. RenderCamera shares the sprite and canvas
 * code for one camera and target, but draws flattened groups graphic by graphic.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/AdPlaceholders.h"
#include "engine/render/Camera.h"
#include "engine/render/ImagePainter.h"
#include "engine/render/LabelRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SliderFill.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasUpdateSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SoftShadow.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/SpriteMask.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextureImage.h"

namespace engine {

namespace {

// Goes through the components in their order, so a disabled one does not hide a later enabled one,
// and types derived from T match too. Gives null when there is none.
template <class T> T* FirstEnabledOn(const GameObject& go) {
    for (auto& c : go.Components()) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsActiveAndEnabled()) {
            return t;
        }
    }
    return nullptr;
}

uint64_t KeyOf(const Object& o) {
    // Index in the upper half, generation in the lower: index 3 with generation 2 gives
    // 0x0000000300000002. Objects that share an index but not a generation therefore get separate
    // cache entries.
    return (static_cast<uint64_t>(o.Id().index) << 32) | o.Id().generation;
}

Color Opaque(Color c) {
    c.a = 1;
    return c;
}

/// The pixel box around a rectangle's corners mapped by `m`, rounded outwards to whole pixels.
RectInt PixelBox(const Affine2D& m, const Rect& r) {
    // All four corners are mapped because under a rotation or a mirroring any of them may be the
    // outermost.
    const Vector2 corners[4] = {r.min(), {r.xMax(), r.yMin()}, r.max(), {r.xMin(), r.yMax()}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector2 c : corners) {
        const Vector2 p = m.Apply(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // A pixel is inside when its centre is, so an edge at x.5 or beyond drops that pixel.
    const int ix0 = static_cast<int>(std::floor(x0 + 0.5f)), iy0 = static_cast<int>(std::floor(y0 + 0.5f));
    // Edges at 2.5 and 6.4 become 3 and 6, which gives x = 3 and width 3: pixels 3, 4 and 5.
    const int ix1 = static_cast<int>(std::floor(x1 + 0.5f)), iy1 = static_cast<int>(std::floor(y1 + 0.5f));
    return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

RectInt PixelRectOf(const Camera& camera) {
    return RectInt::FromRect(camera.PixelRect());
}

bool FullTarget(const RectInt& r, const RenderTarget& target) {
    return r == target.Bounds();
}

/// The first enabled flattened canvas group on an object.
const CanvasGroup* FlattenedGroupOn(const GameObject& go) {
    for (auto& c : go.Components()) {
        // Activity in the hierarchy is not tested here, because Visit has already turned back at
        // an inactive object.
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            g && g->Enabled() && !g->IsDestroying() && g->Flattened()) {
            return g;
        }
    }
    return nullptr;
}

bool IgnoresParentGroups(const GameObject& go) {
    for (auto& c : go.Components()) {
        // Every group on the object is looked at, not just the first: one that ignores its parents
        // is enough.
        if (auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            g && g->Enabled() && !g->IsDestroying() && g->IgnoreParentGroups()) {
            return true;
        }
    }
    return false;
}

/// What a flattened picture was drawn from, compared bit for bit.
struct LookKey {
    // The values carry no tags, so two keys can be compared only when their Add calls run in the
    // same order.
    std::vector<uint64_t> words;
    void Add(uint64_t v) { words.push_back(v); }
    // Bit patterns make the comparison exact. 0.0 and -0.0 count as different, which costs a
    // redraw but never shows an old picture.
    void Add(float v) { words.push_back(std::bit_cast<uint32_t>(v)); }
    void Add(int v) { words.push_back(static_cast<uint32_t>(v)); }
    void Add(bool v) { words.push_back(v ? 1 : 0); }
    void Add(const Color& c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
    void Add(const Rect& r) { Add(r.x), Add(r.y), Add(r.width), Add(r.height); }
    void Add(const RectInt& r) { Add(r.x), Add(r.y), Add(r.width), Add(r.height); }
    void Add(const Affine2D& m) { Add(m.m00), Add(m.m01), Add(m.m02), Add(m.m10), Add(m.m11), Add(m.m12); }
};

/// Sets a rectangle of premultiplied pixels to transparent.
void ClearRect(Image& pixels, const RectInt& r) {
    // The rectangle must lie inside the image, which must have four bytes per pixel. An empty
    // rectangle clears nothing.
    for (int y = r.y; y < r.yMax(); ++y) {
        std::memset(pixels.Row(y) + static_cast<ptrdiff_t>(r.x) * 4, 0, static_cast<size_t>(r.width) * 4);
    }
}

} // namespace

// The coverage of a sprite mask's picture in target pixels, made when first needed in a frame (within its parent
// mask's coverage).
struct SceneRenderer::MaskLayer {
    SpriteImage* image = nullptr;
    const Camera* camera = nullptr;
    std::shared_ptr<MaskLayer> parent;
    // Shared by every item under the mask, so the first of them to be drawn makes the coverage and
    // the others find it ready.
    bool made = false;
    Image coverage;
    // The target pixel at which the coverage's lower-left pixel lies.
    int x = 0, y = 0;
};

// A flattened group's graphics: drawn together into one picture, which then takes the group's alpha.
struct SceneRenderer::PainterLayer {
    const CanvasGroup* group;
    float alpha; // the group's alpha and the alphas above it
    // A half-open range into Painter::items. Sort fills it in, so it means nothing before that.
    size_t first = 0, last = 0;
    bool usable = true; // its graphics stand together in drawing order and nothing escapes its alpha
};

// One graphic of a canvas as it will be drawn, with the order keys of the raycaster.
struct SceneRenderer::Painter {
    struct Item {
        Graphic* graphic;
        const Camera* camera; // none for overlays
        float alpha;
        // No value means no clipping, whereas an empty rectangle clips everything away.
        std::optional<RectInt> clip;
        bool overlay;
        int sortingOrder;
        uint64_t rootSequence;
        int depth;
        std::shared_ptr<MaskLayer> mask; // the sprite mask clipping it, if any
        bool hidden = false;             // a sprite mask's own picture that is not shown
        int layer = -1;                  // the flattened group it is drawn in, if any
        float innerAlpha = 1;            // its alpha within that group's picture
    };
    std::vector<Item> items;

    using Layer = PainterLayer;
    std::vector<Layer> layers;

    // Passed by reference through the whole walk of one root canvas, so that `depth` keeps
    // counting across the recursion.
    struct Walk {
        const Canvas* root;
        const Camera* camera;
        bool overlay;
        int depth = 0;
    };

    // Without a camera the world coordinates are taken as target pixels directly.
    static Affine2D ToPixels(const Transform& t, const Camera* camera) {
        const Matrix4x4 local = t.LocalToWorldMatrix();
        if (!camera) {
            return Affine2D::FromMatrix(local);
        }
        const Vector3 origin = t.Position();
        const Transform& ct = camera->GetTransform();
        // One depth, measured at the object's origin, sets the scale for the whole rectangle.
        // Under a perspective camera a tilted graphic therefore gets no foreshortening, and the
        // mapping stays affine.
        const float depth = Vector3::Dot(origin - ct.Position(), camera->Forward());
        return Affine2D::FromMatrix(WorldToPixels(*camera, depth) * local);
    }

    // Walks depth first, an object's own graphics before its children, so that children get higher
    // depths and are drawn over their parent. Effect, owner, clip, mask and layer are passed by
    // value: what a branch changes reaches its descendants but not its siblings.
    void Visit(Walk& w, const GameObject& go, CanvasGroup::Effect effect, const Canvas* owner,
               std::optional<RectInt> clip, std::shared_ptr<MaskLayer> mask, int layer, float inner) {
        if (!go.ActiveInHierarchy()) {
            return;
        }
        // Two masks are kept apart: the object's own graphics are clipped by the mask around it,
        // and only its children by the mask it carries.
        std::shared_ptr<MaskLayer> childMask = mask;
        const SpriteMask* spriteMask = FirstEnabledOn<SpriteMask>(go);
        SpriteImage* maskImage = spriteMask ? FirstEnabledOn<SpriteImage>(go) : nullptr;
        if (maskImage) {
            childMask = std::make_shared<MaskLayer>();
            childMask->image = maskImage;
            childMask->camera = w.camera;
            childMask->parent = mask;
        }
        effect = CanvasGroup::Combine(effect, go);
        if (layer < 0) {
            // Tested only outside a layer, so a flattened group within another one is drawn into
            // the outer picture instead of opening its own. At alpha 0 no layer is opened, since
            // no graphic would be listed.
            if (const CanvasGroup* flat = FlattenedGroupOn(go); flat && effect.alpha > 0) {
                layers.push_back({flat, effect.alpha});
                layer = static_cast<int>(layers.size()) - 1;
                inner = 1;
            }
        } else {
            // The alphas within the group, kept apart from the group's own, which changes as it fades.
            CanvasGroup::Effect within;
            // A group at 0.8 inside a flattened group at 0.5 gives its graphics an inner alpha of
            // 0.8, and the finished picture is then drawn at 0.5. Fading the outer group leaves
            // the inner alphas as they are.
            within.alpha = inner;
            inner = CanvasGroup::Combine(within, go).alpha;
            // Such a group does not take the alpha of the groups above it, but one shared picture
            // would force that alpha on it. The whole layer is then drawn graphic by graphic.
            if (IgnoresParentGroups(go)) {
                layers[static_cast<size_t>(layer)].usable = false;
            }
        }
        // A nested canvas takes over the sorting order for its own graphics and everything below
        // it.
        if (const Canvas* c = FirstEnabledOn<Canvas>(go)) {
            owner = c;
        }
        // Runs before the components are listed, so the clip also applies to the masking object's
        // own graphics. A rotated mask clips to the upright box around it here; for a sprite mask
        // the coverage then gives the exact shape.
        if (FirstEnabledOn<RectMask>(go) || maskImage) {
            if (auto* rt = dynamic_cast<const RectTransform*>(&go.GetTransform())) {
                const RectInt box = PixelBox(ToPixels(*rt, w.camera), rt->GetRect());
                clip = clip ? RectInt::Intersect(*clip, box) : box;
            }
        }
        for (auto& c : go.Components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g) {
                continue;
            }
            // Counted before the skip below, so a disabled graphic still uses up a number and
            // turning it on or off does not renumber the others.
            const int depth = w.depth++;
            if (!g->IsActiveAndEnabled() || !owner || effect.alpha <= 0) {
                continue;
            }
            Item item{
                g,     w.camera, effect.alpha, clip, w.overlay, owner->EffectiveSortingOrder(), w.root->Sequence(),
                depth, mask};
            // Stays in the list although DrawItems passes over it; its picture is still used for
            // the coverage.
            item.hidden = g == maskImage && !spriteMask->ShowMaskGraphic();
            if (layer >= 0) {
                Layer& l = layers[static_cast<size_t>(layer)];
                item.layer = layer;
                item.innerAlpha = inner;
                // A sprite mask's coverage is made for the target it clips.
                l.usable = l.usable && !item.mask;
            }
            items.push_back(std::move(item));
        }
        for (auto& child : go.Children()) {
            Visit(w, *child, effect, owner, clip, childMask, layer, inner);
        }
    }

    /// `through`, when given, is the camera drawing now; a world canvas is drawn through it whatever its own
    /// camera is.
    void Collect(const Canvas& root, const Camera* through = nullptr) {
        Walk w{&root, through ? through : root.EventCamera(), root.DrawsAsOverlay()};
        // An overlay must lose its camera even when one was given, because ToPixels takes a null
        // camera to mean that world units are pixels.
        if (w.overlay) {
            w.camera = nullptr;
        }
        const GameObject& rootObject = root.GetGameObject();
        // Groups above the root canvas apply too.
        const CanvasGroup::Effect above =
            rootObject.Parent() ? CanvasGroup::EffectAt(*rootObject.Parent()) : CanvasGroup::Effect{};
        std::optional<RectInt> clip;
        if (w.camera) {
            // The first clip is the camera's own view, and masks further down can only make it
            // smaller.
            clip = PixelRectOf(*w.camera);
        }
        Visit(w, rootObject, above, nullptr, clip, nullptr, -1, 1);
    }

    void Sort() {
        // Overlays come last and so end up on top. Below that the sorting order decides, then the
        // sequence of the root canvas, then the position in the walk.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.overlay != b.overlay) {
                return !a.overlay;
            }
            if (a.sortingOrder != b.sortingOrder) {
                return a.sortingOrder < b.sortingOrder;
            }
            if (a.rootSequence != b.rootSequence) {
                return a.rootSequence < b.rootSequence;
            }
            return a.depth < b.depth;
        });
        // A group whose graphics are interleaved with others (a canvas inside it sorting elsewhere) is drawn
        // graphic by graphic.
        std::vector<size_t> counts(layers.size(), 0);
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].layer < 0) {
                continue;
            }
            Layer& l = layers[static_cast<size_t>(items[i].layer)];
            // The count is raised after the comparison, so `first` is set only at the layer's
            // first item, while `last` moves along with each one.
            if (counts[static_cast<size_t>(items[i].layer)]++ == 0) {
                l.first = i;
            }
            l.last = i + 1;
        }
        for (size_t k = 0; k < layers.size(); ++k) {
            // Items at 2, 3 and 5 give a count of 3 but a range from 2 to 6, which is 4 long:
            // something else is drawn in between, so the layer cannot be one picture.
            layers[k].usable = layers[k].usable && counts[k] == layers[k].last - layers[k].first;
        }
    }
};

SceneRenderer::SceneRenderer(Engine& engine) : engine_(engine) {
    engine.GetService<LabelRenderer>();
    engine.GetService<AdPlaceholders>();
    // The hook holds a bare pointer to this renderer, so it must not run once the renderer is
    // gone.
    engine.AddPhaseHook(FramePhase::Render, [this] {
        if (autoRender_) {
            RenderFrame();
        }
    });
}

SceneRenderer::~SceneRenderer() = default;

RenderTarget& SceneRenderer::Frame() {
    const Screen& screen = engine_.GetService<Screen>();
    // A change of screen size replaces the pixels and loses the old picture. References to the
    // frame stay good, but pointers into its rows do not.
    if (frame_.Width() != screen.Width() || frame_.Height() != screen.Height()) {
        frame_ = RenderTarget(screen.Width(), screen.Height());
    }
    return frame_;
}

// Gives the matrix from world units to target pixels for things at `depth` in front of the camera.
// An orthographic camera ignores the depth. With an orthographic size of 5 and a view 1000 pixels
// high, the scale is 1000 / (2 * 5) = 100 pixels per unit.
Matrix4x4 SceneRenderer::WorldToPixels(const Camera& camera, float depth) {
    const Rect pr = camera.PixelRect();
    const float halfHeight = camera.Orthographic() ? camera.OrthographicSize()
                                                   : depth * std::tan(camera.FieldOfView() * 0.5f * Mathf::Deg2Rad);
    // A half height of zero or less would mean a division by zero or a mirrored picture, so
    // everything collapses to the centre of the view instead.
    const float k = halfHeight > 0 ? pr.height / (2 * halfHeight) : 0.0f;
    const Transform& t = camera.GetTransform();
    // Built with unit scale, so a scale on the camera's transform does not change the picture.
    const Matrix4x4 view = Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::one()).Inverse();
    const Matrix4x4 screen = Matrix4x4::TRS({pr.center().x, pr.center().y, 0}, Quaternion::identity(), {k, k, 1});
    return screen * view;
}

// Lists the enabled sprites that have a picture, from the bottom up. The sorting keys are read
// once for each renderer, before the sort.
std::vector<SpriteRenderer*> SceneRenderer::SpritesInDrawOrder() {
    struct Entry {
        SpriteRenderer* renderer;
        int32_t rank;
        int32_t order;
    };
    std::vector<Entry> entries;
    for (Scene* scene : Engine::Current().LoadedScenes()) {
        for (auto& root : scene->RootObjects()) {
            for (SpriteRenderer* r : root->GetComponentsInChildren<SpriteRenderer>(false)) {
                if (r->IsActiveAndEnabled() && r->GetSprite()) {
                    entries.push_back({r, r->SortingLayerRank(), r->SortingOrder()});
                }
            }
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // The layer's rank outweighs the order within it. Ties keep the order of the scenes and
        // their objects, because the sort is stable.
        return a.rank != b.rank ? a.rank < b.rank : a.order < b.order;
    });
    std::vector<SpriteRenderer*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) {
        out.push_back(e.renderer);
    }
    return out;
}

// When `clear` is given, the target is sure to be cleared or wholly painted over on return. The
// clear waits for the first sprite that can be drawn, which may make it needless. It covers the
// whole target, so a caller may pass it only when the camera's view is the whole target.
void SceneRenderer::DrawSprites(Rasterizer& raster, const Camera& camera, std::optional<Color> clear) {
    const Transform& ct = camera.GetTransform();
    const Vector3 cameraPosition = ct.Position();
    const Vector3 forward = camera.Forward();
    const Matrix4x4 orthographic = WorldToPixels(camera);
    for (SpriteRenderer* r : SpritesInDrawOrder()) {
        const Sprite& sprite = *r->GetSprite();
        const Texture* texture = sprite.GetTexture();
        const RectInt source = sprite.TextureRect();
        // Written as a negated comparison so that a NaN is turned away along with zero and
        // negative values.
        if (!texture || source.IsEmpty() || !(sprite.PixelsPerUnit() > 0)) {
            continue;
        }
        const Transform& t = r->GetTransform();
        Matrix4x4 toPixels = orthographic;
        if (!camera.Orthographic()) {
            const float depth = Vector3::Dot(t.Position() - cameraPosition, forward);
            // Judged by the sprite's origin alone: at or behind the camera's plane the perspective
            // scale would be zero or negative.
            if (depth <= 0) {
                continue;
            }
            toPixels = WorldToPixels(camera, depth);
        }
        const float unit = 1 / sprite.PixelsPerUnit();
        // Texture pixels of the sprite's rectangle -> local units with the pivot at the origin (mirrored around
        // it when flipped) -> world -> target pixels.
        const Affine2D local = Affine2D::Scale(r->FlipX() ? -unit : unit, r->FlipY() ? -unit : unit) *
                               Affine2D::Translation(-sprite.Pivot());
        // Applied from right to left. The last factor allows for a picture stored at another size
        // than the sprite's: 50 stored pixels for a sprite 100 pixels wide are first scaled by 2.
        const Affine2D m = Affine2D::FromMatrix(toPixels * t.LocalToWorldMatrix()) * local *
                           Affine2D::Scale(sprite.PixelWidth() / static_cast<float>(source.width),
                                           sprite.PixelHeight() / static_cast<float>(source.height));
        QuadPaint paint;
        paint.tint = r->GetColor();
        // An opaque picture over the whole target at the bottom replaces every pixel the clear would set.
        std::optional<Color> unless;
        if (clear) {
            // Each test rules out a way for old pixels to show: a see-through tint, a mask or
            // cutting plane, a gap at the target's edges, or a picture that is not opaque. The
            // pixel scan stands last, so it runs only when the cheaper tests pass.
            const bool covers = camera.Orthographic() && paint.tint.a == 1 && !raster.ClipMask() &&
                                raster.ClipPlanes().empty() &&
                                Rasterizer::QuadCovers(m, source.width, source.height, raster.Target().Bounds()) &&
                                OpaqueIn(*texture, source);
            if (covers) {
                unless = clear;
            } else {
                raster.Clear(*clear);
            }
            // Only the first sprite that can be drawn gets to decide; those after it must not
            // clear what it painted.
            clear.reset();
        }
        bool drawn = false;
        Engine::Guarded([&] {
            raster.DrawTexture(*texture, source, m, paint);
            drawn = true;
        });
        // The sprite was meant to replace the clear but did not finish, so the clear is made up
        // for here. Without it, pixels of the last frame would stay.
        if (unless && !drawn) {
            raster.Clear(*unless);
        }
    }
    // Still set only when no sprite got as far as being drawn.
    if (clear) {
        raster.Clear(*clear);
    }
}

const Image& SceneRenderer::GrayscaleOf(const Texture& texture) {
    Gray& gray = grays_[KeyOf(texture)];
    // The emptiness test catches a new entry, which holds no pixels yet, even when its starting
    // version happens to equal the texture's.
    if (gray.version != texture.Version() || gray.pixels.Empty() != texture.Pixels().Empty()) {
        const Image& src = texture.PremultipliedPixels();
        gray.pixels = Image(src.Width(), src.Height(), PixelFormat::Rgba32);
        for (int y = 0; y < src.Height(); ++y) {
            const uint8_t* s = src.Row(y);
            uint8_t* d = gray.pixels.Row(y);
            for (int x = 0; x < src.Width(); ++x, s += 4, d += 4) {
                // The luma weights of the game's grey look.
                const uint32_t luma = (s[0] * 300u + s[1] * 590u + s[2] * 110u + 500u) / 1000u;
                // The weights add up to 1000 and the 500 rounds to the nearest: (200, 100, 50)
                // gives 125000 / 1000 = 125. As no premultiplied channel exceeds the alpha, their
                // weighted mean does not either, and the result is still a valid premultiplied
                // pixel.
                const uint8_t v = static_cast<uint8_t>(std::min(luma, 255u)); // premultiplied in, out
                d[0] = d[1] = d[2] = v;
                d[3] = s[3];
            }
        }
        gray.version = texture.Version();
    }
    return gray.pixels;
}

// Sorting waits until all accepted canvases are collected, because their graphics may have to
// interleave. With a null camera each canvas is drawn through its own.
SceneRenderer::Painter SceneRenderer::CollectCanvases(bool (*accept)(const Canvas& root, const Camera* camera),
                                                      const Camera* camera) {
    Painter painter;
    for (Canvas* canvas : engine_.GetService<CanvasUpdateSystem>().Canvases()) {
        if (canvas->IsRootCanvas() && accept(*canvas, camera)) {
            painter.Collect(*canvas, camera);
        }
    }
    painter.Sort();
    return painter;
}

void SceneRenderer::DrawCanvases(Rasterizer& raster, bool (*accept)(const Canvas& root, const Camera* camera),
                                 const Camera* camera) {
    const Painter painter = CollectCanvases(accept, camera);
    // Without flattening, groupLayers_ is left alone. It holds one picture for each group, and
    // drawing at another camera's size would replace the one made for the screen.
    DrawItems(raster, painter, 0, painter.items.size(), Flatten::No);
}

// Remembers one answer for each texture, for the rectangle last asked about. Asking about another
// rectangle or a newer version scans the pixels again.
bool SceneRenderer::OpaqueIn(const Texture& texture, const RectInt& source) {
    Opacity& entry = opacity_[KeyOf(texture)];
    if (entry.version != texture.Version() || entry.source != source) {
        const Image& pixels = texture.PremultipliedPixels();
        // A rectangle that reaches outside the picture counts as not opaque, which also keeps the
        // row loop within the pixels.
        bool opaque = !pixels.Empty() && RectInt{0, 0, pixels.Width(), pixels.Height()}.Contains(source);
        for (int y = source.y; opaque && y < source.yMax(); ++y) {
            const uint8_t* row = pixels.Row(y) + static_cast<ptrdiff_t>(source.x) * 4;
            uint8_t all = 255;
            for (int x = 0; x < source.width; ++x) {
                // The result is 255 only if every alpha in the row is 255; a single 254 clears the
                // lowest bit for good.
                all &= row[4 * x + 3];
            }
            opaque = all == 255;
        }
        entry = {texture.Version(), source, opaque};
    }
    return entry.opaque;
}

// Looks from the top down for an opaque picture that spans the target from edge to edge in at
// least one direction. Gives its index and the bands it leaves open. Anything doubtful is passed
// over, since a wrong yes would leave stale pixels on the screen while a wrong no only costs time.
std::optional<SceneRenderer::Cover> SceneRenderer::TopCover(const Painter& painter, const RenderTarget& target) {
    for (size_t i = painter.items.size(); i-- > 0;) {
        const Painter::Item& item = painter.items[i];
        auto* image = dynamic_cast<SpriteImage*>(item.graphic);
        const RectTransform* rt = item.graphic->GetRectTransform();
        if (!image || !rt || item.hidden || item.mask || !image->GetSprite() || !image->GetSprite()->GetTexture() ||
            (item.clip && !item.clip->Contains(target.Bounds()))) {
            continue;
        }
        // Opaque tint and group alpha keep the picture's alpha; a colour of any other alpha lets the rest show.
        if (image->GetColor().a * item.alpha != 1) {
            continue;
        }
        const Affine2D m = Painter::ToPixels(*rt, item.camera);
        // A turned or skewed picture does not fill the upright box around it, so the box test
        // below would not hold.
        if (m.m01 != 0 || m.m10 != 0) {
            continue;
        }
        // The picture lies within its rectangle: most graphics are told apart by that alone.
        const Rect rect = rt->GetRect();
        const RectInt bounds = PixelBox(m, rect);
        // The picture must reach past both opposite edges, because a pixel is taken off each side
        // further down. A slider fill is left out since it draws a changed rectangle, not the one
        // measured here.
        if ((!(bounds.x < 0 && bounds.xMax() > target.Width()) && !(bounds.y < 0 && bounds.yMax() > target.Height())) ||
            FirstEnabledOn<SliderFill>(image->GetGameObject())) {
            continue;
        }
        const RectInt source = image->GetSprite()->TextureRect();
        const ImagePainter::Plan plan = ImagePainter::MakePlan(*image, source, rect);
        // The test below knows a single rectangle, so a picture drawn in several pieces or cut by
        // planes does not qualify.
        if (plan.groups.size() != 1 || plan.groups[0].pieces.size() != 1 || !plan.groups[0].planes.empty()) {
            continue;
        }
        const ImagePainter::Piece& piece = plan.groups[0].pieces[0];
        // A pixel in from the picture's edges, every pixel centre samples it, whichever way the rasteriser rounds.
        const RectInt outer = PixelBox(m, piece.target);
        // On a target 1080 wide, a picture from -1 to 1081 shrinks to 0 to 1080 and covers it; one
        // from 0 to 1080 shrinks to 1 to 1079 and does not.
        const RectInt inner{outer.x + 1, outer.y + 1, outer.width - 2, outer.height - 2};
        const RectInt covered = RectInt::Intersect(inner, target.Bounds());
        if (covered.IsEmpty()) {
            continue;
        }
        // What is left when the picture spans the target from one edge to the other: the bands beside it.
        RectInt sides[2];
        const int w = target.Width(), h = target.Height();
        if (covered.width == w) {
            // On a 1080 x 1920 target covered from y = 100 to 1800, the bands are {0, 0, 1080,
            // 100} and {0, 1800, 1080, 120}.
            sides[0] = {0, 0, w, covered.y}, sides[1] = {0, covered.yMax(), w, h - covered.yMax()};
        } else if (covered.height == h) {
            sides[0] = {0, 0, covered.x, h}, sides[1] = {covered.xMax(), 0, w - covered.xMax(), h};
        } else {
            continue;
        }
        // Left until the geometry fits, because it may have to read every pixel of the source.
        if (OpaqueIn(*image->GetSprite()->GetTexture(), piece.source)) {
            Cover cover{i, {}, 0};
            for (const RectInt& side : sides) {
                if (!side.IsEmpty()) {
                    // Empty bands are not counted, so a picture over the whole target gives zero
                    // bands and nothing under it is drawn.
                    cover.uncovered[cover.bands++] = side;
                }
            }
            return cover;
        }
    }
    return std::nullopt;
}

// Lists everything that decides how the layer's picture looks and finds the box of target pixels
// it may touch. Whatever DrawItems reads from a graphic has to be added here as well, or a change
// to it would leave the old picture standing. `usable` is cleared when the look cannot be told and
// is otherwise left as it was.
std::vector<uint64_t> SceneRenderer::LayerKey(const Painter& painter, const PainterLayer& layer,
                                              const RenderTarget& target, RectInt& box, bool& usable) {
    LabelRenderer& labels = engine_.GetService<LabelRenderer>();
    LookKey key;
    key.Add(target.Width()), key.Add(target.Height());
    box = {};
    auto grow = [&box](const RectInt& r) {
        if (r.IsEmpty()) {
            return;
        }
        // The first rectangle replaces the empty box. A union with it would stretch the box to the
        // corner at (0, 0).
        if (box.IsEmpty()) {
            box = r;
            return;
        }
        const int x0 = std::min(box.x, r.x), y0 = std::min(box.y, r.y);
        box = {x0, y0, std::max(box.xMax(), r.xMax()) - x0, std::max(box.yMax(), r.yMax()) - y0};
    };
    for (size_t i = layer.first; i < layer.last; ++i) {
        const Painter::Item& item = painter.items[i];
        Graphic& g = *item.graphic;
        const RectTransform* rt = g.GetRectTransform();
        // The inner alpha goes in and the group's own does not, so a fading group keeps its key
        // and its picture.
        key.Add(KeyOf(g)), key.Add(item.hidden), key.Add(item.innerAlpha), key.Add(g.GetColor());
        key.Add(item.clip.has_value());
        if (item.clip) {
            key.Add(*item.clip);
        }
        // Nothing is drawn for such an item, so its placement and content cannot change the
        // picture.
        if (!rt || item.hidden) {
            continue;
        }
        const Affine2D toPixels = Painter::ToPixels(*rt, item.camera);
        Rect rect = rt->GetRect();
        // The same change to the rectangle as in DrawItems, so that moving a slider changes the
        // key.
        if (const SliderFill* fill = FirstEnabledOn<SliderFill>(g.GetGameObject())) {
            rect = fill->FilledRect(rect);
        }
        key.Add(toPixels), key.Add(rect);
        // Text and soft shadows may reach past their rectangle.
        bool bounded = true;
        if (const auto* label = dynamic_cast<const TextLabel*>(&g)) {
            try {
                // The scale is the length of the mapped x axis, which a rotation leaves alone: m00
                // = 0.6 and m10 = 0.8 give 1.
                key.Add(
                    labels.LayoutSerial(*label, std::sqrt(toPixels.m00 * toPixels.m00 + toPixels.m10 * toPixels.m10)));
            } catch (const std::exception&) {
                usable = false; // drawn directly, where the failure is reported
            }
            bounded = false;
        } else if (const auto* image = dynamic_cast<const SpriteImage*>(&g)) {
            if (const Sprite* sprite = image->GetSprite()) {
                const Texture* texture = sprite->GetTexture();
                key.Add(KeyOf(*sprite)), key.Add(texture ? KeyOf(*texture) : 0),
                    key.Add(texture ? texture->Version() : 0);
                key.Add(sprite->TextureRect()), key.Add(sprite->Pivot().x), key.Add(sprite->Pivot().y);
                key.Add(sprite->PixelWidth()), key.Add(sprite->PixelHeight()), key.Add(sprite->PixelsPerUnit());
                const SpriteBorder border = sprite->Border();
                key.Add(border.left), key.Add(border.bottom), key.Add(border.right), key.Add(border.top);
            }
            key.Add(static_cast<int>(image->Type())), key.Add(static_cast<int>(image->GetFillMethod()));
            key.Add(image->FillAmount()), key.Add(image->FillOrigin()), key.Add(image->FillClockwise());
            key.Add(image->FillCenter()), key.Add(image->PreserveAspect()), key.Add(image->UnitsPerSpritePixel());
            key.Add(static_cast<int>(image->GetMaterial()));
            if (const SoftShadow* shadow = FirstEnabledOn<SoftShadow>(g.GetGameObject())) {
                key.Add(shadow->GetColor()), key.Add(shadow->Offset().x), key.Add(shadow->Offset().y);
                key.Add(shadow->BlurRadius());
                bounded = false;
            }
        } else if (const auto* picture = dynamic_cast<const TextureImage*>(&g)) {
            const Texture* texture = picture->GetTexture();
            key.Add(texture ? KeyOf(*texture) : 0), key.Add(texture ? texture->Version() : 0);
            key.Add(picture->UvRect());
        } else {
            usable = false; // a kind of graphic this does not know how to tell apart
        }
        RectInt reach = bounded ? PixelBox(toPixels, rect) : target.Bounds();
        // A pixel more on each side for what rounding and filtering put at the edges.
        reach = {reach.x - 1, reach.y - 1, reach.width + 2, reach.height + 2};
        // Clipped after the widening, so the extra pixel never reaches beyond the item's clip.
        if (item.clip) {
            reach = RectInt::Intersect(reach, *item.clip);
        }
        grow(RectInt::Intersect(reach, target.Bounds()));
    }
    key.Add(box);
    return std::move(key.words);
}

// Draws a flattened group as one picture with the group's alpha. Returns false without drawing
// when the caller has to draw the graphics one by one.
bool SceneRenderer::DrawLayer(Rasterizer& raster, const Painter& painter, const PainterLayer& layer) {
    RectInt box;
    bool usable = true;
    std::vector<uint64_t> key = LayerKey(painter, layer, raster.Target(), box, usable);
    if (!usable) {
        return false;
    }
    GroupLayer& cached = groupLayers_[KeyOf(*layer.group)];
    // Stamped even when the picture is not made this time, so the key remembered in `seen`
    // outlives the clean-up until the next frame.
    cached.lastUsed = framesRendered_;
    if (!cached.made || cached.key != key) {
        // Opaque, the picture and the graphics look the same: it is made once they have held still for a frame.
        // Fading, it is made at once, so the group does not change look while it fades.
        if (layer.alpha >= 1 && cached.seen != key) {
            // For a still, opaque group the first frame stores the key here and draws directly;
            // the second finds the same key and makes the picture. A group that changes in every
            // frame never pays for one.
            cached.seen = std::move(key);
            cached.made = false;
            return false;
        }
        RenderTarget& pixels = cached.pixels;
        if (pixels.Width() != raster.Target().Width() || pixels.Height() != raster.Target().Height()) {
            pixels = RenderTarget(raster.Target().Width(), raster.Target().Height());
        }
        // Only the box is wiped. Pixels outside it may be left from an earlier picture, but
        // neither the drawing nor the copy below goes there.
        ClearRect(pixels.Pixels(), box);
        Rasterizer inner(pixels, raster.Kernels());
        inner.SetClipRect(box);
        DrawItems(inner, painter, layer.first, layer.last, Flatten::Inside);
        cached.seen = key;
        cached.key = std::move(key);
        cached.box = box;
        cached.made = true;
    }
    if (!cached.box.IsEmpty()) {
        // The rasteriser may still hold the mask of the item before. Items of a usable layer have
        // none.
        raster.SetClipMask(nullptr);
        QuadPaint paint;
        paint.alpha = layer.alpha;
        // The picture is laid out in target coordinates, so the box goes back to its own position
        // at scale 1.
        raster.DrawImage(cached.pixels.Pixels(), cached.box,
                         Affine2D::Translation(static_cast<float>(cached.box.x), static_cast<float>(cached.box.y)),
                         paint);
    }
    return true;
}

// Paints items [first, last) in order. Flatten::Yes draws usable groups from their pictures, No
// draws each graphic with its full alpha, and Inside is for filling a group's picture, where only
// the alpha within the group counts. The caller's clip rectangle is put back at the end, but the
// clip mask is left unset.
void SceneRenderer::DrawItems(Rasterizer& raster, const Painter& painter, size_t first, size_t last, Flatten flatten) {
    LabelRenderer& labels = engine_.GetService<LabelRenderer>();
    // Each item's clip is intersected with this one and not with the item before it, so clips do
    // not add up along the list.
    const std::optional<RectInt> baseClip = raster.ClipRect();
    for (size_t i = first; i < last; ++i) {
        const Painter::Item& item = painter.items[i];
        Graphic& g = *item.graphic;
        RectTransform* rt = g.GetRectTransform();
        if (flatten == Flatten::Yes && item.layer >= 0) {
            const Painter::Layer& layer = painter.layers[static_cast<size_t>(item.layer)];
            // The picture is used only if the range holds the whole group. When the range begins
            // or ends inside a group, as it can at a covering picture, its graphics are drawn
            // singly. If DrawLayer declines, the later items fail the `i == layer.first` test and
            // are drawn singly too.
            if (layer.usable && i == layer.first && layer.last <= last) {
                if (baseClip) {
                    raster.SetClipRect(*baseClip);
                } else {
                    raster.ClearClipRect();
                }
                if (DrawLayer(raster, painter, layer)) {
                    // One short of the end, because the loop's own step follows.
                    i = layer.last - 1;
                    continue;
                }
            }
        }
        if (!rt || item.hidden) {
            continue;
        }
        const float alpha = flatten == Flatten::Inside ? item.innerAlpha : item.alpha;
        if (item.mask) {
            if (!item.mask->made) {
                MakeMask(*item.mask, raster.Target());
            }
            raster.SetClipMask(&item.mask->coverage, item.mask->x, item.mask->y);
        } else {
            raster.SetClipMask(nullptr);
        }
        if (item.clip) {
            raster.SetClipRect(baseClip ? RectInt::Intersect(*baseClip, *item.clip) : *item.clip);
        } else if (baseClip) {
            raster.SetClipRect(*baseClip);
        } else {
            raster.ClearClipRect();
        }
        const Affine2D toPixels = Painter::ToPixels(*rt, item.camera);
        Rect rect = rt->GetRect();
        if (const SliderFill* fill = FirstEnabledOn<SliderFill>(g.GetGameObject())) {
            rect = fill->FilledRect(rect);
        }
        Color color = g.GetColor();
        color.a *= alpha;
        // The returns in here leave only this graphic's lambda, so the loop goes on with the next
        // item.
        Engine::Guarded([&] {
            if (auto* label = dynamic_cast<TextLabel*>(&g)) {
                // The label gets the alpha by itself, not the colour already multiplied by it.
                labels.Draw(*label, raster, toPixels, alpha);
                return;
            }
            const Affine2D atRect = toPixels * Affine2D::Translation(rect.min());
            auto stretch = [&](const RectInt& source) {
                // Maps source pixels onto the rectangle: a source 64 pixels wide on a rectangle
                // 128 wide is scaled by 2. The source must not be empty, as its size is the
                // divisor.
                return atRect * Affine2D::Scale(rect.width / static_cast<float>(source.width),
                                                rect.height / static_cast<float>(source.height));
            };
            QuadPaint paint;
            paint.tint = color;
            if (auto* image = dynamic_cast<SpriteImage*>(&g)) {
                const Sprite* sprite = image->GetSprite();
                const SoftShadow* shadow = FirstEnabledOn<SoftShadow>(g.GetGameObject());
                if (!sprite) {
                    // The shadow goes first so that the quad lies over it. Without a sprite the
                    // image is a plain rectangle of its colour.
                    if (shadow) {
                        DrawSoftShadow(raster, *image, *shadow, rect, toPixels, alpha);
                    }
                    raster.FillQuad(atRect, rect.size(), color);
                    return;
                }
                const Texture* texture = sprite->GetTexture();
                const RectInt source = sprite->TextureRect();
                if (!texture || source.IsEmpty() || rect.width <= 0 || rect.height <= 0 || texture->Pixels().Empty()) {
                    return;
                }
                // Both choices hold premultiplied pixels, so the drawing below need not know which
                // one it got.
                const Image& pixels = image->GetMaterial() == MaterialVariant::Grayscale
                                          ? GrayscaleOf(*texture)
                                          : texture->PremultipliedPixels();
                if (shadow) {
                    DrawSoftShadow(raster, *image, *shadow, rect, toPixels, alpha);
                }
                ImagePainter::Draw(raster, *image, pixels, rect, toPixels, paint);
            } else if (auto* picture = dynamic_cast<TextureImage*>(&g)) {
                const Texture* texture = picture->GetTexture();
                if (!texture) {
                    raster.FillQuad(atRect, rect.size(), color);
                    return;
                }
                const Rect uv = picture->UvRect();
                const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
                // On a 256 x 128 texture, the UV rectangle (0.25, 0, 0.5, 1) gives the source {64,
                // 0, 128, 128}.
                RectInt source = RectInt::FromRect({uv.x * tw, uv.y * th, uv.width * tw, uv.height * th});
                // UVs beyond 0 to 1 are cut off, not repeated, and what is left is stretched over
                // the full rectangle.
                source = RectInt::Intersect(source, {0, 0, texture->Width(), texture->Height()});
                if (source.IsEmpty() || rect.width <= 0 || rect.height <= 0) {
                    return;
                }
                raster.DrawTexture(*texture, source, stretch(source), paint);
            }
        });
    }
    raster.SetClipMask(nullptr);
    if (baseClip) {
        raster.SetClipRect(*baseClip);
    } else {
        raster.ClearClipRect();
    }
}

void SceneRenderer::MakeMask(MaskLayer& mask, const RenderTarget& target) {
    // Set before the early returns, so a mask that yields no coverage is not tried again for every
    // item under it.
    mask.made = true;
    RectTransform* rt = mask.image->GetRectTransform();
    if (!rt) {
        return;
    }
    const Affine2D toPixels = Painter::ToPixels(*rt, mask.camera);
    const Rect rect = rt->GetRect();
    // Coverage is made only for the part that lies on the target, however large the mask is.
    RectInt box = RectInt::Intersect(PixelBox(toPixels, rect), target.Bounds());
    if (mask.parent) {
        if (!mask.parent->made) {
            MakeMask(*mask.parent, target);
        }
        // Keeps the box inside the parent's coverage, which the row pointer `outer` below depends
        // on.
        box = RectInt::Intersect(
            box, {mask.parent->x, mask.parent->y, mask.parent->coverage.Width(), mask.parent->coverage.Height()});
    }
    mask.x = box.x, mask.y = box.y;
    if (box.IsEmpty()) {
        mask.coverage = Image(0, 0, PixelFormat::Alpha8);
        return;
    }
    RenderTarget layer(box.width, box.height);
    layer.Clear(Color::clear());
    Rasterizer raster(layer);
    // The layer is only as large as the box, so target pixel (box.x, box.y) has to land on its
    // pixel (0, 0).
    const Affine2D local = Affine2D::Translation(static_cast<float>(-box.x), static_cast<float>(-box.y)) * toPixels;
    const Sprite* sprite = mask.image->GetSprite();
    const Texture* texture = sprite ? sprite->GetTexture() : nullptr;
    if (!sprite) {
        raster.FillQuad(local * Affine2D::Translation(rect.min()), rect.size(), Color::white());
    } else if (texture && !texture->Pixels().Empty() && !sprite->TextureRect().IsEmpty()) {
        // Uses a default paint, so the image's own colour does not enter the mask. A texture
        // without pixels skips this and leaves the coverage at zero.
        ImagePainter::Draw(raster, *mask.image, texture->PremultipliedPixels(), rect, local, {});
    }
    mask.coverage = Image(box.width, box.height, PixelFormat::Alpha8);
    for (int y = 0; y < box.height; ++y) {
        const uint8_t* from = layer.Pixels().Row(y);
        uint8_t* to = mask.coverage.Row(y);
        // Both coverages start at their own target position. With box.y = 30 and a parent at y =
        // 10, row 0 here is the parent's row 20.
        const uint8_t* outer =
            mask.parent ? mask.parent->coverage.Row(y + box.y - mask.parent->y) + (box.x - mask.parent->x) : nullptr;
        for (int x = 0; x < box.width; ++x) {
            const uint8_t a = from[4 * x + 3];
            // Nested masks multiply: 128 under 128 gives 64. The parent already includes its own
            // parents, so one product is enough.
            to[x] = outer ? Color32::MulDiv255(a, outer[x]) : a;
        }
    }
}

namespace {

// The opaque cross of a picture's alpha: the widest fully opaque band through its middle row and the tallest one
// through its middle column (a rounded panel's body without its corners). Empty rectangles when the middle is not
// opaque.
void OpaqueCross(const Image& alpha, RectInt& wide, RectInt& tall) {
    // For a rounded panel of 100 x 60 with corners of 10, `wide` comes out near {0, 10, 100, 40}
    // and `tall` near {10, 0, 80, 60}.
    wide = tall = {};
    const int w = alpha.Width(), h = alpha.Height(), cx = w / 2, cy = h / 2;
    if (w == 0 || h == 0 || alpha.Row(cy)[cx] != 255) {
        return;
    }
    // Grows the half-open range [lo, hi) both ways from the centre until the test fails. The
    // centre itself is taken as passing, which the check above has made sure of.
    auto run = [](auto at, int centre, int size, int& lo, int& hi) {
        lo = centre, hi = centre + 1;
        while (lo > 0 && at(lo - 1)) {
            --lo;
        }
        while (hi < size && at(hi)) {
            ++hi;
        }
    };
    auto rowOpaque = [&](int y, int x0, int x1) {
        const uint8_t* r = alpha.Row(y);
        for (int x = x0; x < x1; ++x) {
            if (r[x] != 255) {
                return false;
            }
        }
        return true;
    };
    auto columnOpaque = [&](int x, int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            if (alpha.Row(y)[x] != 255) {
                return false;
            }
        }
        return true;
    };
    int x0, x1, y0, y1, lo, hi;
    run([&](int x) { return alpha.Row(cy)[x] == 255; }, cx, w, x0, x1);
    // A row joins only if it is opaque over the full width found in the middle row, so the result
    // is a solid rectangle.
    run([&](int y) { return rowOpaque(y, x0, x1); }, cy, h, lo, hi);
    wide = {x0, lo, x1 - x0, hi - lo};
    run([&](int y) { return alpha.Row(y)[cx] == 255; }, cy, h, y0, y1);
    run([&](int x) { return columnOpaque(x, y0, y1); }, cx, w, lo, hi);
    tall = {lo, y0, hi - lo, y1 - y0};
}

// `whole` less the cross of `wide` and `tall` (each clipped to it), as rectangles that do not overlap.
std::vector<RectInt> ShadowParts(const RectInt& whole, RectInt wide, RectInt tall) {
    // Clipping comes first, so no part computed from the arms can reach outside `whole`.
    wide = RectInt::Intersect(wide, whole);
    tall = RectInt::Intersect(tall, whole);
    if (wide.IsEmpty() && tall.IsEmpty()) {
        return {whole};
    }
    if (wide.IsEmpty()) {
        // With one arm missing, both are set to the same rectangle, and the code below needs no
        // separate case.
        wide = tall;
    }
    if (tall.IsEmpty()) {
        tall = wide;
    }
    // Rows from the bottom: below the cross, the tall arm alone, the wide arm with the tall one, the tall arm, above.
    const int yb = std::min(wide.y, tall.y), yt = std::max(wide.yMax(), tall.yMax());
    std::vector<RectInt> parts;
    auto add = [&](int x0, int y0, int x1, int y1) {
        if (x1 > x0 && y1 > y0) {
            parts.push_back({x0, y0, x1 - x0, y1 - y0});
        }
    };
    add(whole.x, whole.y, whole.xMax(), yb);
    add(whole.x, yt, whole.xMax(), whole.yMax());
    // Between yb and yt every row is cut by the arms it crosses; the arms overlap, so each row band holds the
    // union of the arms present there.
    int bounds[] = {yb, wide.y, wide.yMax(), tall.y, tall.yMax(), yt};
    // With `whole` {0, 0, 100, 60}, `wide` {0, 10, 100, 40} and `tall` {10, 0, 80, 60}, the sorted
    // edges are 0, 0, 10, 50, 60, 60. The middle band leaves nothing over, and the outer two leave
    // the four 10 x 10 corners.
    std::sort(std::begin(bounds), std::end(bounds));
    for (int i = 0; i + 1 < 6; ++i) {
        const int y0 = std::max(bounds[i], yb), y1 = std::min(bounds[i + 1], yt);
        if (y1 <= y0) {
            continue;
        }
        const bool inWide = y0 >= wide.y && y1 <= wide.yMax(), inTall = y0 >= tall.y && y1 <= tall.yMax();
        // After clipping, the arms may lie apart with a gap between them, and there the full row
        // belongs to the shadow.
        if (!inWide && !inTall) {
            add(whole.x, y0, whole.xMax(), y1);
            continue;
        }
        const int a0 = inWide ? (inTall ? std::min(wide.x, tall.x) : wide.x) : tall.x;
        const int a1 = inWide ? (inTall ? std::max(wide.xMax(), tall.xMax()) : wide.xMax()) : tall.xMax();
        add(whole.x, y0, a0, y1);
        add(a1, y0, whole.xMax(), y1);
    }
    return parts;
}

// Three box passes along rows then columns: close to a Gaussian whose edge fades over about 2 * 3 * radius.
void BoxBlur(Image& img, int radius) {
    if (radius <= 0) {
        return;
    }
    const int w = img.Width(), h = img.Height();
    std::vector<uint8_t> line(static_cast<size_t>(std::max(w, h)));
    const int span = 2 * radius + 1;
    // Blurs one row or column in place. The values are copied to `line` first, because the window
    // still needs pixels that have already been overwritten.
    auto pass = [&](uint8_t* data, int n, ptrdiff_t step) {
        for (int i = 0; i < n; ++i) {
            line[static_cast<size_t>(i)] = data[i * step];
        }
        int sum = 0;
        // Samples outside the image count as zero, so a shape needs an empty margin around it for
        // its blur to fade out in.
        for (int i = -radius; i <= radius; ++i) {
            sum += i >= 0 && i < n ? line[static_cast<size_t>(i)] : 0;
        }
        for (int i = 0; i < n; ++i) {
            // Half the span is added to round to the nearest. With radius 1, the values 0, 255,
            // 255 give (510 + 1) / 3 = 170.
            data[i * step] = static_cast<uint8_t>((sum + span / 2) / span);
            const int out = i - radius, in = i + radius + 1;
            // Sliding the sum by one pixel in and one out makes the cost independent of the
            // radius.
            sum += (in < n ? line[static_cast<size_t>(in)] : 0) - (out >= 0 ? line[static_cast<size_t>(out)] : 0);
        }
    };
    for (int k = 0; k < 3; ++k) {
        for (int y = 0; y < h; ++y) {
            pass(img.Row(y), w, 1);
        }
        const ptrdiff_t stride = img.Stride();
        for (int x = 0; x < w; ++x) {
            pass(img.Row(0) + x, h, stride);
        }
    }
}

} // namespace

// Draws the image's blurred outline in the shadow's colour. The blurred picture is cached for each
// image; its colour and offset are applied only when it is drawn, so changing those does not blur
// again.
void SceneRenderer::DrawSoftShadow(Rasterizer& raster, const SpriteImage& image, const SoftShadow& shadow,
                                   const Rect& rect, const Affine2D& toPixels, float alpha) {
    Color color = shadow.GetColor();
    color.a *= alpha;
    const Sprite* sprite = image.GetSprite();
    const Texture* texture = sprite ? sprite->GetTexture() : nullptr;
    // A plain rectangle (no sprite) casts its own shadow; a sprite without pixels casts none.
    if (color.a <= 0 || (sprite && (!texture || texture->Pixels().Empty())) || !(rect.width > 0) ||
        !(rect.height > 0)) {
        return;
    }
    const float scale = std::sqrt(toPixels.m00 * toPixels.m00 + toPixels.m10 * toPixels.m10);
    // Past a couple of hundred pixels a blur only costs memory; it looks the same.
    const int box = std::clamp(static_cast<int>(std::lround(shadow.BlurRadius() * scale / 3)), 0, 64);
    // Each of the three passes spreads the shape by `box` pixels. A blur of 12 at scale 2 gives a
    // box of 8 and a margin of 25.
    const int margin = 3 * box + 1;
    // The shadow is made at whole-pixel placement: under a blur a fraction of a pixel does not show, and a panel
    // scrolling by fractions keeps the shadow made once.
    Affine2D snapped = toPixels;
    snapped.m02 = std::floor(toPixels.m02), snapped.m12 = std::floor(toPixels.m12);
    const bool whole = snapped.m02 == toPixels.m02 && snapped.m12 == toPixels.m12;
    const RectInt bounds = PixelBox(snapped, rect);
    // The position is left out on purpose: shifting by whole pixels changes neither the size of
    // `bounds` nor the picture, so a moving image keeps its shadow.
    const std::vector<double> key = {sprite ? static_cast<double>(KeyOf(*sprite)) : -1.0,
                                     texture ? static_cast<double>(texture->Version()) : 0.0,
                                     rect.x,
                                     rect.y,
                                     rect.width,
                                     rect.height,
                                     toPixels.m00,
                                     toPixels.m01,
                                     toPixels.m10,
                                     toPixels.m11,
                                     static_cast<float>(box),
                                     static_cast<float>(image.Type()),
                                     image.FillAmount(),
                                     static_cast<float>(image.GetFillMethod()),
                                     static_cast<float>(image.FillOrigin()),
                                     image.FillClockwise() ? 1.0f : 0.0f,
                                     image.FillCenter() ? 1.0f : 0.0f,
                                     image.PreserveAspect() ? 1.0f : 0.0f,
                                     image.UnitsPerSpritePixel()};
    Shadow& cached = shadows_[KeyOf(image)];
    cached.lastUsed = framesRendered_;
    // Worked out on every call, cached or not, since it carries the present position.
    const int originX = bounds.x - margin, originY = bounds.y - margin;
    if (cached.key != key) {
        cached.key = key;
        RenderTarget layer(bounds.width + 2 * margin, bounds.height + 2 * margin);
        layer.Clear(Color::clear());
        Rasterizer r(layer);
        const Affine2D local =
            Affine2D::Translation(static_cast<float>(-originX), static_cast<float>(-originY)) * snapped;
        if (sprite) {
            ImagePainter::Draw(r, image, texture->PremultipliedPixels(), rect, local, {});
        } else {
            r.FillQuad(local * Affine2D::Translation(rect.min()), rect.size(), Color::white());
        }
        cached.blurred = Image(layer.Width(), layer.Height(), PixelFormat::Alpha8);
        for (int y = 0; y < layer.Height(); ++y) {
            const uint8_t* from = layer.Pixels().Row(y);
            uint8_t* to = cached.blurred.Row(y);
            for (int x = 0; x < layer.Width(); ++x) {
                to[x] = from[4 * x + 3];
            }
        }
        // Has to run before the blur. The cross describes where the image itself is opaque, and
        // blurring would fade those edges.
        OpaqueCross(cached.blurred, cached.wide, cached.tall);
        BoxBlur(cached.blurred, box);
    }
    // Mapped as a direction, so the offset turns and scales with the image but takes no
    // translation.
    const Vector2 offset = toPixels.ApplyVector(shadow.Offset());
    const RectInt area{originX + static_cast<int>(std::lround(offset.x)),
                       originY + static_cast<int>(std::lround(offset.y)), cached.blurred.Width(),
                       cached.blurred.Height()};
    // Where the image is opaque it paints over its shadow at once: only the rest of the shadow is drawn. That
    // holds while nothing makes the image see-through (its colour, a group's alpha, a sprite mask).
    const bool opaque = alpha >= 1 && image.GetColor().a >= 1 && !raster.ClipMask();
    // With both rectangles empty, ShadowParts gives back the whole area and the full shadow is
    // drawn.
    RectInt wide = opaque ? cached.wide : RectInt{}, tall = opaque ? cached.tall : RectInt{};
    // Moved by the origin without the shadow's offset, because the cross belongs to the image and
    // not to its displaced shadow.
    wide.x += originX, wide.y += originY, tall.x += originX, tall.y += originY;
    if (!whole) {
        // The image itself sits a fraction off the shadow's placement: keep a pixel clear of its opaque edge.
        auto shrink = [](RectInt& r) { r = {r.x + 1, r.y + 1, std::max(0, r.width - 2), std::max(0, r.height - 2)}; };
        shrink(wide);
        shrink(tall);
    }
    for (const RectInt& part : ShadowParts(area, wide, tall)) {
        // The source is relative to `area`, the target position is absolute. The parts do not
        // overlap, so no pixel is darkened twice.
        raster.DrawMask(cached.blurred, {part.x - area.x, part.y - area.y, part.width, part.height},
                        Affine2D::Translation(static_cast<float>(part.x), static_cast<float>(part.y)), color);
    }
}

// Draws one screen frame: the canvas list and its covering picture are found first, then the
// background, sprites and lower canvases are painted where they show, and the remaining canvases
// go on top.
void SceneRenderer::RenderFrame() {
    RenderTarget& frame = Frame();
    Rasterizer raster(frame);
    Camera* main = nullptr;
    for (Camera* c : Camera::AllEnabled()) {
        // A camera that draws to a texture does not count, even when it is marked as main.
        if (c->IsMain() && !c->TargetTexture()) {
            main = c;
            break;
        }
    }
    // On the screen: the overlays, and the camera and world canvases whose camera draws to the screen.
    const Painter canvases = CollectCanvases(
        [](const Canvas& root, const Camera*) {
            const Camera* camera = root.DrawsAsOverlay() ? nullptr : root.EventCamera();
            return root.DrawsAsOverlay() || (camera && !camera->TargetTexture());
        },
        nullptr);
    // A picture over the screen (a snapshot zooming in) hides what is under it: that is drawn only where it
    // shows, or not at all.
    const std::optional<Cover> cover = TopCover(canvases, frame);
    const RectInt view = main ? RectInt::Intersect(PixelRectOf(*main), frame.Bounds()) : RectInt{};
    // Over the whole frame the main camera's sprites clear it, unless the first of them covers it.
    const bool spritesClear = !cover && main && FullTarget(view, frame);
    // In the other cases the background is painted later: in each band under a covering picture,
    // or by DrawSprites.
    if (!cover && !spritesClear) {
        raster.Clear(Color::black());
    }
    const RectInt whole = frame.Bounds();
    // Without a covering picture there is a single band, the whole frame. With one that leaves
    // nothing open, the loop does not run at all.
    const RectInt* bands = cover ? cover->uncovered : &whole;
    for (int band = 0; band < (cover ? cover->bands : 1); ++band) {
        const RectInt& shown = bands[band];
        raster.SetClipRect(shown);
        // Black is needed only where the main camera's background will not be painted over it.
        if (cover && !(main && FullTarget(view, frame))) {
            raster.FillRect(shown.ToRect(), Color::black());
        }
        if (main) {
            if (cover || !FullTarget(view, frame)) {
                raster.FillRect(view.ToRect(), Opaque(main->BackgroundColor()));
            }
            raster.SetClipRect(RectInt::Intersect(view, shown));
            DrawSprites(raster, *main,
                        spritesClear ? std::optional<Color>(Opaque(main->BackgroundColor())) : std::nullopt);
            raster.SetClipRect(shown);
        }
        // Without a covering picture the canvases wait for the call after the loop, which then
        // starts at item 0.
        if (cover) {
            DrawItems(raster, canvases, 0, cover->item, Flatten::Yes);
        }
    }
    raster.ClearClipRect();
    // With 40 items and the cover at 25, the bands got items 0 to 24, and 25 to 39 are now drawn
    // over the whole frame, the cover first.
    const size_t under = cover ? cover->item : 0;
    DrawItems(raster, canvases, under, canvases.items.size(), Flatten::Yes);
    // Comes after all canvases, so the placeholders lie on top of them.
    engine_.GetService<AdPlaceholders>().Draw(raster);
    engine_.GetService<LabelRenderer>().Prune();
    // The sweep follows the drawing, so entries used in this frame have an age of 0 and stay. One
    // last used at frame 1 has an age of 119 at frame 120 and is dropped at frame 240.
    if (framesRendered_ % 120 == 0) {
        // Shadows of images gone or no longer shadowed for a couple of seconds.
        std::erase_if(shadows_, [this](const auto& entry) { return framesRendered_ - entry.second.lastUsed > 120; });
        std::erase_if(groupLayers_,
                      [this](const auto& entry) { return framesRendered_ - entry.second.lastUsed > 120; });
    }
    ++framesRendered_;
}

// Draws one camera's sprites and canvases into the given target. Overlay canvases are left out.
void SceneRenderer::RenderCamera(Camera& camera, RenderTarget& target) {
    Rasterizer raster(target);
    // The canvases that draw through this camera follow its current target size.
    for (Canvas* canvas : engine_.GetService<CanvasUpdateSystem>().Canvases()) {
        if (canvas->IsRootCanvas() && !canvas->DrawsAsOverlay() && canvas->EventCamera() == &camera) {
            // Must come before the canvases are collected, since their transforms are read from
            // then on.
            canvas->RefreshRootPlacement();
        }
    }
    const RectInt view = RectInt::Intersect(PixelRectOf(camera), target.Bounds());
    // The screen's own frame is kept opaque, while another target takes the background's alpha and
    // may stay see-through.
    const Color background = &target == &frame_ ? Opaque(camera.BackgroundColor()) : camera.BackgroundColor();
    if (FullTarget(view, target)) {
        raster.Clear(background);
    } else {
        // With a view smaller than the target only that part is filled, and the pixels around it
        // stay as they were.
        raster.SetClipRect(view);
        raster.FillRect(view.ToRect(), Opaque(background));
    }
    raster.SetClipRect(view);
    DrawSprites(raster, camera, std::nullopt);
    // The test is a plain function pointer and cannot capture anything, so the camera is handed to
    // it as an argument.
    DrawCanvases(
        raster,
        [](const Canvas& root, const Camera* c) {
            // World canvases are part of the world: every camera that draws the world draws them.
            return !root.DrawsAsOverlay() &&
                   (root.EventCamera() == c || root.GetRenderMode() == Canvas::RenderMode::WorldSpace);
        },
        &camera);
}

} // namespace engine
