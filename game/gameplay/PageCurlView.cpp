#include "game/gameplay/PageCurlView.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/anim/PageBook.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Affine2D.h"
#include "engine/render/Color32.h"
#include "engine/render/LabelRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextureImage.h"

namespace Dev::Scripts::GamePlay {

namespace {

struct Vec {
    float x, y;
};

// The sheet's corner lifts on an arc as it crosses, so the fold runs on a slant as a real page curls.
Vec LiftedCorner(Vec corner, float progress, float height) {
    return {corner.x, corner.y + std::sin(progress * 3.14159265f) * height * 0.22f};
}

// Pixels are RGBA words, r in the low byte.
constexpr uint32_t kLanes = 0x00FF00FFu;
// The shade of the lifted page's shadow.
constexpr uint32_t kShadowColour = 74u | (46u << 8) | (79u << 16);

// A brightness of 0..1 as a factor of 0..256.
uint32_t Level(double k) {
    return static_cast<uint32_t>(std::clamp(k, 0.0, 1.0) * 256);
}

// The colour channels times level / 256; alpha is dropped.
uint32_t ScaleColour(uint32_t p, uint32_t level) {
    return (((p & kLanes) * level >> 8) & kLanes) | ((((p >> 8) & 0xFF) * level >> 8) << 8);
}

uint32_t MulDiv255(uint32_t x, uint32_t y) {
    return engine::Color32::MulDiv255(x, y);
}

// Straight-alpha s over straight-alpha d, blended as the renderer blends premultiplied colours; translucent s.
uint32_t BlendStraight(uint32_t s, uint32_t d) {
    const uint32_t sa = s >> 24, da = d >> 24;
    const uint32_t inv = 255 - sa;
    uint32_t c[3];
    for (int k = 0; k < 3; ++k) {
        const uint32_t sc = (s >> (8 * k)) & 0xFF, dc = (d >> (8 * k)) & 0xFF;
        c[k] = std::min(255u, MulDiv255(sc, sa) + MulDiv255(da == 255 ? dc : MulDiv255(dc, da), inv));
    }
    const uint32_t a = std::min(255u, sa + MulDiv255(da, inv));
    if (a < 255) {
        // Back to straight alpha: the texture premultiplies again.
        for (uint32_t& v : c) {
            v = std::min(255u, (v * 255 + a / 2) / a);
        }
    }
    return c[0] | (c[1] << 8) | (c[2] << 16) | (a << 24);
}

inline uint32_t OverStraight(uint32_t s, uint32_t d) {
    if (s >= 0xFF000000u || d < 0x01000000u) {
        return s; // opaque over anything, or anything over nothing
    }
    return s < 0x01000000u ? d : BlendStraight(s, d);
}

// The integers i in [0, n) with lo <= a + b i < hi.
struct Run {
    int from = 0, to = 0;
    bool Empty() const { return from >= to; }
};
Run Solve(double a, double b, double lo, double hi, int n) {
    if (b == 0) {
        return a >= lo && a < hi ? Run{0, n} : Run{};
    }
    double from, to;
    if (b > 0) {
        from = std::ceil((lo - a) / b), to = std::ceil((hi - a) / b);
    } else {
        from = std::floor((hi - a) / b) + 1, to = std::floor((lo - a) / b) + 1;
    }
    const double limit = n;
    return {static_cast<int>(std::clamp(from, 0.0, limit)), static_cast<int>(std::clamp(to, 0.0, limit))};
}
Run Intersect(Run a, Run b) {
    return {std::max(a.from, b.from), std::min(a.to, b.to)};
}

// A snapshot's premultiplied pixels with straight alpha.
engine::Image Straightened(engine::Image image) {
    auto* p = reinterpret_cast<uint32_t*>(image.Data());
    for (size_t i = 0, n = image.SizeBytes() / 4; i < n; ++i) {
        const uint32_t a = p[i] >> 24;
        if (a != 0 && a != 255) {
            uint32_t c[3];
            for (int k = 0; k < 3; ++k) {
                c[k] = std::min(255u, (((p[i] >> (8 * k)) & 0xFF) * 255 + a / 2) / a);
            }
            p[i] = c[0] | (c[1] << 8) | (c[2] << 16) | (a << 24);
        }
    }
    return image;
}

} // namespace

void PageCurlView::OnStart() {
    engine::Ref<PageCurlView> self(this);
    book->OnRedraw().AddListener([self] {
        if (self && self->book) {
            self->ShowSpread(self->book->DisplayedPaper());
        }
    });
    ShowSpread(book->DisplayedPaper());
    if (overlay) {
        overlay->GetGameObject().SetActive(false);
    }
}

engine::GameObject* PageCurlView::Side(int index) const {
    if (index < 0 || index >= static_cast<int>(sides.size())) {
        return nullptr;
    }
    return sides[static_cast<size_t>(index)].Get();
}

void PageCurlView::ShowSpread(int paper) {
    for (size_t i = 0; i < sides.size(); ++i) {
        if (sides[i]) {
            const int side = static_cast<int>(i);
            sides[i]->SetActive(side == 2 * (paper - 1) + 1 || side == 2 * paper);
        }
    }
}

engine::Image PageCurlView::Snapshot(int side) {
    const engine::Vector2 size = book->PageSize();
    const int w = std::max(1, static_cast<int>(size.x)), h = std::max(1, static_cast<int>(size.y));
    engine::RenderTarget target(w, h);
    target.Clear(engine::Color{0, 0, 0, 0});
    engine::GameObject* root = Side(side);
    if (!root) {
        return target.ReadPixelsRgba(target.Bounds());
    }
    const bool wasActive = root->ActiveSelf();
    root->SetActive(true);
    engine::Rasterizer raster(target);
    auto* pageRect = dynamic_cast<engine::RectTransform*>(&root->GetTransform());
    const engine::Matrix4x4 toPage = root->GetTransform().WorldToLocalMatrix();
    const engine::Vector2 pageMin = pageRect ? pageRect->GetRect().min() : engine::Vector2{0, 0};
    engine::LabelRenderer& labels = engine::LabelRenderer::Current();
    for (engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>()) {
        auto* rt = g->GetRectTransform();
        if (!rt || !g->IsActiveAndEnabled()) {
            continue;
        }
        const engine::Affine2D toPixels =
            engine::Affine2D::Translation(-pageMin.x, -pageMin.y) *
            engine::Affine2D::FromMatrix(toPage * rt->GetTransform().LocalToWorldMatrix());
        const engine::Rect rect = rt->GetRect();
        engine::QuadPaint paint;
        paint.tint = g->GetColor();
        if (auto* label = dynamic_cast<engine::TextLabel*>(g)) {
            labels.Draw(*label, raster, toPixels, 1);
        } else if (auto* image = dynamic_cast<engine::SpriteImage*>(g)) {
            const engine::Sprite* sprite = image->GetSprite();
            const engine::Texture* texture = sprite ? sprite->GetTexture() : nullptr;
            const engine::RectInt source = sprite ? sprite->TextureRect() : engine::RectInt{};
            if (texture && !source.IsEmpty() && rect.width > 0 && rect.height > 0) {
                const engine::Affine2D at = toPixels * engine::Affine2D::Translation(rect.min()) *
                                            engine::Affine2D::Scale(rect.width / static_cast<float>(source.width),
                                                                    rect.height / static_cast<float>(source.height));
                raster.DrawTexture(*texture, source, at, paint);
            } else if (!sprite && g->GetColor().a > 0) {
                raster.FillQuad(toPixels * engine::Affine2D::Translation(rect.min()), rect.size(), g->GetColor());
            }
        }
    }
    root->SetActive(wasActive);
    return target.ReadPixelsRgba(target.Bounds());
}

void PageCurlView::OnLateUpdate() {
    if (!book || !overlay) {
        return;
    }
    if (!book->IsTurning()) {
        if (turnPaper_ >= 0) {
            turnPaper_ = -1;
            overlay->GetGameObject().SetActive(false);
            ShowSpread(book->DisplayedPaper());
        }
        return;
    }
    const bool forward = book->TurnDirection() == engine::PageTurnDirection::Forward;
    const int paper = book->TurningPaper();
    if (paper != turnPaper_ || forward != turnForward_) {
        turnPaper_ = paper;
        turnForward_ = forward;
        // The sheet's two faces, then the pages it uncovers either way: the back before it on the left, the front
        // after it on the right. The overlay shows them all, so every page subtree rests until the turn ends.
        front_ = Snapshot(2 * paper);
        back_ = Snapshot(2 * paper + 1);
        underLeft_ = Straightened(Snapshot(2 * paper - 1));
        underRight_ = Straightened(Snapshot(2 * paper + 2));
        for (const auto& side : sides) {
            if (side) {
                side->SetActive(false);
            }
        }
        drawn_ = false;
        overlay->GetGameObject().SetActive(true);
    }
    DrawTurn();
}

void PageCurlView::DrawTurn() {
    const engine::Vector2 size = book->PageSize();
    const int pw = front_.Width(), ph = front_.Height();
    if (pw <= 0 || ph <= 0 || underLeft_.Width() != pw || underRight_.Width() != pw) {
        return;
    }
    const engine::Vector3 c3 = book->CornerPoint();
    const float progress = std::clamp(book->TurnProgress(), 0.0f, 1.0f);
    if (drawn_ && texture_ && c3.x == drawnX_ && c3.y == drawnY_ && progress == drawnProgress_) {
        return;
    }
    drawn_ = true;
    drawnX_ = c3.x, drawnY_ = c3.y, drawnProgress_ = progress;
    const int w = 2 * pw, h = ph;
    if (frame_.Width() != w || frame_.Height() != h) {
        frame_ = engine::Image(w, h, engine::PixelFormat::Rgba32);
    }
    const float width = size.x, height = size.y;
    const bool forward = turnForward_;
    // Page plane: spine at x = 0; the sheet starts on the right (forward) or the left (backward).
    const Vec origin{forward ? width : -width, 0};
    const Vec corner = LiftedCorner({c3.x, std::max(0.0f, c3.y)}, progress, height);
    // The fold is the perpendicular bisector of the corner's start and where it is now.
    const Vec mid{(origin.x + corner.x) / 2, (origin.y + corner.y) / 2};
    Vec n{origin.x - corner.x, origin.y - corner.y};
    const float len = std::sqrt(n.x * n.x + n.y * n.y);
    const size_t half = static_cast<size_t>(pw) * 4;
    if (len < 1e-3f) {
        for (int j = 0; j < h; ++j) {
            std::memcpy(frame_.Row(j), underLeft_.Row(j), half);
            std::memcpy(frame_.Row(j) + half, underRight_.Row(j), half);
        }
    } else {
        n = {n.x / len, n.y / len}; // points to the folded part
        const double shadow = std::min(60.0f, len * 0.5f);
        const engine::Image& flatFace = forward ? front_ : back_;
        const engine::Image& foldedFace = forward ? back_ : front_;
        constexpr double kInf = std::numeric_limits<double>::infinity();
        // Pixel i of a row sits at x = i - width + 0.5 of the page plane; everything below is linear in i.
        const double x0 = 0.5 - width, nx = n.x, ny = n.y;
        const double dqx = 1 - 2 * nx * nx, dqy = -2 * nx * ny;
        const int flatShift = forward ? pw : 0; // from a column of the frame to one of the flat face
        const Run flatColumns =
            Intersect(Solve(x0, 1, forward ? 0 : -width, forward ? width : 0, w), {flatShift, flatShift + pw});
        for (int j = 0; j < h; ++j) {
            auto* out = reinterpret_cast<uint32_t*>(frame_.Row(j));
            std::memcpy(out, underLeft_.Row(j), half);
            std::memcpy(out + pw, underRight_.Row(j), half);
            const double y = j + 0.5;
            // d > 0: beyond the fold, where the page lifted away.
            const double d0 = (x0 - mid.x) * nx + (y - mid.y) * ny;
            const Run before = Solve(d0, nx, -kInf, 0, w);
            // The lifted part: these points are covered by the sheet folded over, seen from its other face, the
            // point q mirrored at the fold lying on the sheet.
            const double qx0 = x0 - 2 * d0 * nx, qy0 = y - 2 * d0 * ny;
            const Run folded =
                Intersect(before, Intersect(Solve(qx0, dqx, forward ? 0 : -width, forward ? width : 0, w),
                                            Solve(qy0, dqy, 0, height, w)));
            // The shadow the lifted page casts on the page beneath.
            const Run shade = Solve(d0, nx, 0, shadow, w);
            for (int i = shade.from; i < shade.to; ++i) {
                const double d = d0 + i * nx;
                const auto a = static_cast<uint32_t>(90.0 * (1.0 - d / shadow));
                out[i] = OverStraight(kShadowColour | (a << 24), out[i]);
            }
            // The part of the sheet still lying flat, darker toward the fold; the folded part lies over it.
            const Run flat = Intersect(before, flatColumns);
            const uint32_t* flatRow = reinterpret_cast<const uint32_t*>(flatFace.Row(j));
            // Far enough from the fold the face keeps its colour.
            const Run unshaded = Solve(d0, nx, -kInf, -shadow, w);
            auto shadeFlat = [&](int from, int to) {
                for (int i = from; i < to; ++i) {
                    const double d = d0 + i * nx;
                    const uint32_t src = flatRow[i - flatShift];
                    out[i] = OverStraight(ScaleColour(src, Level(0.72 + 0.28 * (-d / shadow))) | (src & 0xFF000000u),
                                          out[i]);
                }
            };
            auto drawFlat = [&](int from, int to) {
                const Run plain = Intersect({from, to}, unshaded);
                if (plain.Empty()) {
                    shadeFlat(from, to);
                    return;
                }
                shadeFlat(from, plain.from);
                for (int i = plain.from; i < plain.to; ++i) {
                    out[i] = OverStraight(flatRow[i - flatShift], out[i]);
                }
                shadeFlat(plain.to, to);
            };
            if (folded.Empty()) {
                drawFlat(flat.from, flat.to);
            } else {
                drawFlat(flat.from, std::min(flat.to, folded.from));
                drawFlat(std::max(flat.from, folded.to), flat.to);
            }
            // The folded face is the sheet's other side, mirrored at the spine when it lies flat.
            for (int i = folded.from; i < folded.to; ++i) {
                const double d = d0 + i * nx;
                const double qx = qx0 + i * dqx, qy = qy0 + i * dqy;
                const int u = static_cast<int>(forward ? width - qx : -qx), v = static_cast<int>(qy);
                const uint32_t src = *(reinterpret_cast<const uint32_t*>(foldedFace.Row(std::clamp(v, 0, ph - 1))) +
                                       std::clamp(u, 0, pw - 1));
                out[i] = ScaleColour(src, Level(0.82 + 0.18 * std::min(1.0, -d / 120.0))) | 0xFF000000u;
            }
        }
    }
    if (!texture_) {
        texture_ = &engine::Engine::Current().CreateAsset<engine::Texture>(GetGameObject().Name() + " curl");
    }
    texture_->SetPixels(frame_);
    overlay->SetTexture(texture_.Get());
}

} // namespace Dev::Scripts::GamePlay
