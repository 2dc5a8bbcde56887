#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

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
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextureImage.h"

namespace engine {

namespace {

template <class T> T* FirstEnabledOn(const GameObject& go) {
    for (auto& c : go.Components()) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsActiveAndEnabled()) {
            return t;
        }
    }
    return nullptr;
}

uint64_t KeyOf(const Object& o) {
    return (static_cast<uint64_t>(o.Id().index) << 32) | o.Id().generation;
}

Color Opaque(Color c) {
    c.a = 1;
    return c;
}

/// The pixel box around a rectangle's corners mapped by `m`, rounded outwards to whole pixels.
RectInt PixelBox(const Affine2D& m, const Rect& r) {
    const Vector2 corners[4] = {r.min(), {r.xMax(), r.yMin()}, r.max(), {r.xMin(), r.yMax()}};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector2 c : corners) {
        const Vector2 p = m.Apply(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // A pixel is inside when its centre is, so an edge at x.5 or beyond drops that pixel.
    const int ix0 = static_cast<int>(std::floor(x0 + 0.5f)), iy0 = static_cast<int>(std::floor(y0 + 0.5f));
    const int ix1 = static_cast<int>(std::floor(x1 + 0.5f)), iy1 = static_cast<int>(std::floor(y1 + 0.5f));
    return {ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
}

RectInt PixelRectOf(const Camera& camera) {
    return RectInt::FromRect(camera.PixelRect());
}

bool FullTarget(const RectInt& r, const RenderTarget& target) {
    return r == target.Bounds();
}

} // namespace

// One graphic of a canvas as it will be drawn, with the order keys of the raycaster.
struct SceneRenderer::Painter {
    struct Item {
        Graphic* graphic;
        const Camera* camera; // none for overlays
        float alpha;
        std::optional<RectInt> clip;
        bool overlay;
        int sortingOrder;
        uint64_t rootSequence;
        int depth;
    };
    std::vector<Item> items;

    struct Walk {
        const Canvas* root;
        const Camera* camera;
        bool overlay;
        int depth = 0;
    };

    static Affine2D ToPixels(const Transform& t, const Camera* camera) {
        const Matrix4x4 local = t.LocalToWorldMatrix();
        if (!camera) {
            return Affine2D::FromMatrix(local);
        }
        const Vector3 origin = t.Position();
        const Transform& ct = camera->GetTransform();
        const float depth = Vector3::Dot(origin - ct.Position(), camera->Forward());
        return Affine2D::FromMatrix(WorldToPixels(*camera, depth) * local);
    }

    void Visit(Walk& w, const GameObject& go, CanvasGroup::Effect effect, const Canvas* owner,
               std::optional<RectInt> clip) {
        if (!go.ActiveInHierarchy()) {
            return;
        }
        effect = CanvasGroup::Combine(effect, go);
        if (const Canvas* c = FirstEnabledOn<Canvas>(go)) {
            owner = c;
        }
        if (FirstEnabledOn<RectMask>(go)) {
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
            const int depth = w.depth++;
            if (!g->IsActiveAndEnabled() || !owner || effect.alpha <= 0) {
                continue;
            }
            items.push_back({g, w.camera, effect.alpha, clip, w.overlay, owner->EffectiveSortingOrder(),
                             w.root->Sequence(), depth});
        }
        for (auto& child : go.Children()) {
            Visit(w, *child, effect, owner, clip);
        }
    }

    /// `through`, when given, is the camera drawing now; a world canvas is drawn through it whatever its own
    /// camera is.
    void Collect(const Canvas& root, const Camera* through = nullptr) {
        Walk w{&root, through ? through : root.EventCamera(), root.DrawsAsOverlay()};
        if (w.overlay) {
            w.camera = nullptr;
        }
        const GameObject& rootObject = root.GetGameObject();
        // Groups above the root canvas apply too.
        const CanvasGroup::Effect above =
            rootObject.Parent() ? CanvasGroup::EffectAt(*rootObject.Parent()) : CanvasGroup::Effect{};
        std::optional<RectInt> clip;
        if (w.camera) {
            clip = PixelRectOf(*w.camera);
        }
        Visit(w, rootObject, above, nullptr, clip);
    }

    void Sort() {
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
    }
};

SceneRenderer::SceneRenderer(Engine& engine) : engine_(engine) {
    engine.GetService<LabelRenderer>();
    engine.GetService<AdPlaceholders>();
    engine.AddPhaseHook(FramePhase::Render, [this] {
        if (autoRender_) {
            RenderFrame();
        }
    });
}

SceneRenderer::~SceneRenderer() = default;

RenderTarget& SceneRenderer::Frame() {
    const Screen& screen = engine_.GetService<Screen>();
    if (frame_.Width() != screen.Width() || frame_.Height() != screen.Height()) {
        frame_ = RenderTarget(screen.Width(), screen.Height());
    }
    return frame_;
}

Matrix4x4 SceneRenderer::WorldToPixels(const Camera& camera, float depth) {
    const Rect pr = camera.PixelRect();
    const float halfHeight = camera.Orthographic() ? camera.OrthographicSize()
                                                   : depth * std::tan(camera.FieldOfView() * 0.5f * Mathf::Deg2Rad);
    const float k = halfHeight > 0 ? pr.height / (2 * halfHeight) : 0.0f;
    const Transform& t = camera.GetTransform();
    const Matrix4x4 view = Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::one()).Inverse();
    const Matrix4x4 screen = Matrix4x4::TRS({pr.center().x, pr.center().y, 0}, Quaternion::identity(), {k, k, 1});
    return screen * view;
}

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
        return a.rank != b.rank ? a.rank < b.rank : a.order < b.order;
    });
    std::vector<SpriteRenderer*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) {
        out.push_back(e.renderer);
    }
    return out;
}

void SceneRenderer::DrawSprites(Rasterizer& raster, const Camera& camera) {
    const Transform& ct = camera.GetTransform();
    const Vector3 cameraPosition = ct.Position();
    const Vector3 forward = camera.Forward();
    const Matrix4x4 orthographic = WorldToPixels(camera);
    for (SpriteRenderer* r : SpritesInDrawOrder()) {
        const Sprite& sprite = *r->GetSprite();
        const Texture* texture = sprite.GetTexture();
        const RectInt source = sprite.TextureRect();
        if (!texture || source.IsEmpty() || !(sprite.PixelsPerUnit() > 0)) {
            continue;
        }
        const Transform& t = r->GetTransform();
        Matrix4x4 toPixels = orthographic;
        if (!camera.Orthographic()) {
            const float depth = Vector3::Dot(t.Position() - cameraPosition, forward);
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
        const Affine2D m = Affine2D::FromMatrix(toPixels * t.LocalToWorldMatrix()) * local *
                           Affine2D::Scale(sprite.PixelWidth() / static_cast<float>(source.width),
                                           sprite.PixelHeight() / static_cast<float>(source.height));
        QuadPaint paint;
        paint.tint = r->GetColor();
        Engine::Guarded([&] { raster.DrawTexture(*texture, source, m, paint); });
    }
}

const Image& SceneRenderer::GrayscaleOf(const Texture& texture) {
    Gray& gray = grays_[KeyOf(texture)];
    if (gray.version != texture.Version() || gray.pixels.Empty() != texture.Pixels().Empty()) {
        const Image& src = texture.Pixels();
        gray.pixels = Image(src.Width(), src.Height(), PixelFormat::Rgba32);
        for (int y = 0; y < src.Height(); ++y) {
            const uint8_t* s = src.Row(y);
            uint8_t* d = gray.pixels.Row(y);
            for (int x = 0; x < src.Width(); ++x, s += 4, d += 4) {
                // The luma weights of the game's grey look.
                const uint32_t luma = (s[0] * 300u + s[1] * 590u + s[2] * 110u + 500u) / 1000u;
                const uint8_t v = Color32::MulDiv255(std::min(luma, 255u), s[3]);
                d[0] = d[1] = d[2] = v;
                d[3] = s[3];
            }
        }
        gray.version = texture.Version();
    }
    return gray.pixels;
}

void SceneRenderer::DrawCanvases(Rasterizer& raster, bool (*accept)(const Canvas& root, const Camera* camera),
                                 const Camera* camera) {
    Painter painter;
    for (Canvas* canvas : engine_.GetService<CanvasUpdateSystem>().Canvases()) {
        if (canvas->IsRootCanvas() && accept(*canvas, camera)) {
            painter.Collect(*canvas, camera);
        }
    }
    painter.Sort();
    LabelRenderer& labels = engine_.GetService<LabelRenderer>();
    const std::optional<RectInt> baseClip = raster.ClipRect();
    for (const Painter::Item& item : painter.items) {
        Graphic& g = *item.graphic;
        RectTransform* rt = g.GetRectTransform();
        if (!rt) {
            continue;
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
        color.a *= item.alpha;
        Engine::Guarded([&] {
            if (auto* label = dynamic_cast<TextLabel*>(&g)) {
                labels.Draw(*label, raster, toPixels, item.alpha);
                return;
            }
            const Affine2D atRect = toPixels * Affine2D::Translation(rect.min());
            auto stretch = [&](const RectInt& source) {
                return atRect * Affine2D::Scale(rect.width / static_cast<float>(source.width),
                                                rect.height / static_cast<float>(source.height));
            };
            QuadPaint paint;
            paint.tint = color;
            if (auto* image = dynamic_cast<SpriteImage*>(&g)) {
                const Sprite* sprite = image->GetSprite();
                if (!sprite) {
                    raster.FillQuad(atRect, rect.size(), color);
                    return;
                }
                const Texture* texture = sprite->GetTexture();
                const RectInt source = sprite->TextureRect();
                if (!texture || source.IsEmpty() || rect.width <= 0 || rect.height <= 0 || texture->Pixels().Empty()) {
                    return;
                }
                const Image& pixels = image->GetMaterial() == MaterialVariant::Grayscale
                                          ? GrayscaleOf(*texture)
                                          : texture->PremultipliedPixels();
                ImagePainter::Draw(raster, *image, pixels, rect, toPixels, paint);
            } else if (auto* picture = dynamic_cast<TextureImage*>(&g)) {
                const Texture* texture = picture->GetTexture();
                if (!texture) {
                    raster.FillQuad(atRect, rect.size(), color);
                    return;
                }
                const Rect uv = picture->UvRect();
                const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
                RectInt source = RectInt::FromRect({uv.x * tw, uv.y * th, uv.width * tw, uv.height * th});
                source = RectInt::Intersect(source, {0, 0, texture->Width(), texture->Height()});
                if (source.IsEmpty() || rect.width <= 0 || rect.height <= 0) {
                    return;
                }
                raster.DrawTexture(*texture, source, stretch(source), paint);
            }
        });
    }
    if (baseClip) {
        raster.SetClipRect(*baseClip);
    } else {
        raster.ClearClipRect();
    }
}

void SceneRenderer::RenderFrame() {
    RenderTarget& frame = Frame();
    Rasterizer raster(frame);
    Camera* main = nullptr;
    for (Camera* c : Camera::AllEnabled()) {
        if (c->IsMain() && !c->TargetTexture()) {
            main = c;
            break;
        }
    }
    if (main) {
        const RectInt view = RectInt::Intersect(PixelRectOf(*main), frame.Bounds());
        if (FullTarget(view, frame)) {
            raster.Clear(Opaque(main->BackgroundColor()));
        } else {
            raster.Clear(Color::black());
            raster.FillRect(view.ToRect(), Opaque(main->BackgroundColor()));
        }
        raster.SetClipRect(view);
        DrawSprites(raster, *main);
        raster.ClearClipRect();
    } else {
        raster.Clear(Color::black());
    }
    // On the screen: the overlays, and the camera and world canvases whose camera draws to the screen.
    DrawCanvases(
        raster,
        [](const Canvas& root, const Camera*) {
            const Camera* camera = root.DrawsAsOverlay() ? nullptr : root.EventCamera();
            return root.DrawsAsOverlay() || (camera && !camera->TargetTexture());
        },
        nullptr);
    engine_.GetService<AdPlaceholders>().Draw(raster);
    engine_.GetService<LabelRenderer>().Prune();
    ++framesRendered_;
}

void SceneRenderer::RenderCamera(Camera& camera, RenderTarget& target) {
    Rasterizer raster(target);
    // The canvases that draw through this camera follow its current target size.
    for (Canvas* canvas : engine_.GetService<CanvasUpdateSystem>().Canvases()) {
        if (canvas->IsRootCanvas() && !canvas->DrawsAsOverlay() && canvas->EventCamera() == &camera) {
            canvas->RefreshRootPlacement();
        }
    }
    const RectInt view = RectInt::Intersect(PixelRectOf(camera), target.Bounds());
    const Color background = &target == &frame_ ? Opaque(camera.BackgroundColor()) : camera.BackgroundColor();
    if (FullTarget(view, target)) {
        raster.Clear(background);
    } else {
        raster.SetClipRect(view);
        raster.FillRect(view.ToRect(), Opaque(background));
    }
    raster.SetClipRect(view);
    DrawSprites(raster, camera);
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
