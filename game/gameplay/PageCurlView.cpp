#include "game/gameplay/PageCurlView.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/PageBook.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Affine2D.h"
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

uint8_t Scale8(uint8_t v, float k) {
    return static_cast<uint8_t>(std::clamp(static_cast<float>(v) * k, 0.0f, 255.0f));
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
        // after it on the right.
        front_ = Snapshot(2 * paper);
        back_ = Snapshot(2 * paper + 1);
        for (size_t i = 0; i < sides.size(); ++i) {
            if (sides[i]) {
                const int side = static_cast<int>(i);
                sides[i]->SetActive(side == 2 * paper - 1 || side == 2 * paper + 2);
            }
        }
        overlay->GetGameObject().SetActive(true);
    }
    DrawTurn();
}

void PageCurlView::DrawTurn() {
    const engine::Vector2 size = book->PageSize();
    const int pw = front_.Width(), ph = front_.Height();
    if (pw <= 0 || ph <= 0) {
        return;
    }
    const int w = 2 * pw, h = ph;
    if (frame_.Width() != w || frame_.Height() != h) {
        frame_ = engine::Image(w, h, engine::PixelFormat::Rgba32);
    }
    const float width = size.x, height = size.y;
    const bool forward = turnForward_;
    // Page plane: spine at x = 0; the sheet starts on the right (forward) or the left (backward).
    const engine::Vector3 c3 = book->CornerPoint();
    const float progress = std::clamp(book->TurnProgress(), 0.0f, 1.0f);
    const Vec origin{forward ? width : -width, 0};
    const Vec corner = LiftedCorner({c3.x, std::max(0.0f, c3.y)}, progress, height);
    // The fold is the perpendicular bisector of the corner's start and where it is now.
    const Vec mid{(origin.x + corner.x) / 2, (origin.y + corner.y) / 2};
    Vec n{origin.x - corner.x, origin.y - corner.y};
    const float len = std::sqrt(n.x * n.x + n.y * n.y);
    if (len < 1e-3f) {
        frame_.Fill({0, 0, 0, 0});
    } else {
        n = {n.x / len, n.y / len}; // points to the folded part
        const float shadow = std::min(60.0f, len * 0.5f);
        const engine::Image& flatFace = forward ? front_ : back_;
        const engine::Image& foldedFace = forward ? back_ : front_;
        for (int j = 0; j < h; ++j) {
            uint8_t* out = frame_.Row(j);
            const float y = static_cast<float>(j) + 0.5f;
            for (int i = 0; i < w; ++i) {
                const float x = static_cast<float>(i) - width + 0.5f;
                const float d = (x - mid.x) * n.x + (y - mid.y) * n.y; // > 0: beyond the fold
                uint8_t* px = out + i * 4;
                px[0] = px[1] = px[2] = px[3] = 0;
                // The lifted part: this point is covered by the sheet folded over, seen from its other face.
                if (d < 0) {
                    const float qx = x - 2 * d * n.x, qy = y - 2 * d * n.y;
                    const bool onSheet = forward ? (qx >= 0 && qx < width) : (qx >= -width && qx < 0);
                    if (onSheet && qy >= 0 && qy < height) {
                        // The folded face is the sheet's other side, mirrored at the spine when it lies flat.
                        const int u = forward ? static_cast<int>(width - qx) : static_cast<int>(-qx);
                        const int v = static_cast<int>(qy);
                        const uint8_t* src = foldedFace.Row(std::clamp(v, 0, ph - 1)) + std::clamp(u, 0, pw - 1) * 4;
                        const float k = 0.82f + 0.18f * std::min(1.0f, -d / 120.0f);
                        px[0] = Scale8(src[0], k);
                        px[1] = Scale8(src[1], k);
                        px[2] = Scale8(src[2], k);
                        px[3] = 255;
                        continue;
                    }
                }
                const bool onFlat = forward ? (x >= 0 && x < width) : (x >= -width && x < 0);
                if (d < 0 && onFlat) {
                    // The part of the sheet still lying flat, darker toward the fold.
                    const int u = forward ? static_cast<int>(x) : static_cast<int>(x + width);
                    const uint8_t* src = flatFace.Row(j) + std::clamp(u, 0, pw - 1) * 4;
                    const float k = -d < shadow ? 0.72f + 0.28f * (-d / shadow) : 1.0f;
                    px[0] = Scale8(src[0], k);
                    px[1] = Scale8(src[1], k);
                    px[2] = Scale8(src[2], k);
                    px[3] = src[3];
                } else if (d >= 0 && d < shadow) {
                    // The shadow the lifted page casts on the page beneath.
                    px[3] = static_cast<uint8_t>(90.0f * (1.0f - d / shadow));
                    px[0] = 74;
                    px[1] = 46;
                    px[2] = 79;
                }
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
