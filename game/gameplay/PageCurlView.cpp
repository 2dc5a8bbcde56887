#include "game/gameplay/PageCurlView.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "engine/anim/PageBook.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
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

// A snapshot's premultiplied pixels turned to straight alpha, in place.
void Straighten(engine::Image& image) {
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
}

// `from` copied into `into`, in its buffer when that has the size already.
void CopyInto(const engine::Image& from, engine::Image& into) {
    if (into.Width() == from.Width() && into.Height() == from.Height() && into.Format() == from.Format()) {
        std::memcpy(into.Data(), from.Data(), from.SizeBytes());
    } else {
        into = from;
    }
}

} // namespace

void PageCurlView::OnEnable() {
    // A book switched on mid-frame (a catalogue opened by a tap) draws only its spread in that very frame, not
    // every page it holds until its start runs in the next one.
    if (book && !book->IsTurning()) {
        ShowSpread(book->DisplayedPaper());
    }
}

void PageCurlView::OnStart() {
    engine::Ref<PageCurlView> self(this);
    book->OnRedraw().AddListener([self] {
        if (self && self->book) {
            self->ShowSpread(self->book->DisplayedPaper());
        }
    });
    // Every entry of every page sets itself up in this start pass (a page turn pictures hidden pages as they
    // stand); the pages not in view go again before the frame is drawn.
    for (const auto& side : sides) {
        if (side) {
            side->SetActive(true);
        }
    }
    hideAfterStart_ = true;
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

void PageCurlView::Snapshot(int side, engine::Image& into, const engine::RectInt& clip) {
    const engine::Vector2 size = book->PageSize();
    const int w = std::max(1, static_cast<int>(size.x)), h = std::max(1, static_cast<int>(size.y));
    if (target_.Width() != w || target_.Height() != h) {
        target_ = engine::RenderTarget(w, h);
    }
    ++picturesTaken_;
    engine::RenderTarget& target = target_;
    target.Clear(engine::Color{0, 0, 0, 0});
    engine::GameObject* root = Side(side);
    if (!root) {
        CopyInto(target.Pixels(), into);
        return;
    }
    const bool wasActive = root->ActiveSelf();
    root->SetActive(true);
    engine::Rasterizer raster(target);
    if (!clip.IsEmpty()) {
        raster.SetClipRect(clip);
    }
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
    CopyInto(target.Pixels(), into);
}

namespace {

engine::RectInt Union(const engine::RectInt& a, const engine::RectInt& b) {
    if (a.IsEmpty()) {
        return b;
    }
    if (b.IsEmpty()) {
        return a;
    }
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.xMax(), b.xMax()) - x0, std::max(a.yMax(), b.yMax()) - y0};
}

bool Opaque(const engine::Image& image) {
    const auto* p = reinterpret_cast<const uint32_t*>(image.Data());
    for (size_t i = 0, n = image.SizeBytes() / 4; i < n; ++i) {
        if (p[i] < 0xFF000000u) {
            return false;
        }
    }
    return true;
}

} // namespace

void PageCurlView::OnLateUpdate() {
    if (book && hideAfterStart_) {
        hideAfterStart_ = false;
        if (!book->IsTurning()) {
            ShowSpread(book->DisplayedPaper());
        }
    }
    if (!book || !overlay) {
        return;
    }
    if (!book->IsTurning()) {
        if (turnPaper_ >= 0) {
            turnPaper_ = -1;
            overlay->GetGameObject().SetActive(false);
            ShowSpread(book->DisplayedPaper());
        }
        TakeSpreadAhead();
        return;
    }
    const bool forward = book->TurnDirection() == engine::PageTurnDirection::Forward;
    const int paper = book->TurningPaper();
    bool startFrame = false;
    if (paper != turnPaper_ || forward != turnForward_) {
        turnPaper_ = paper;
        turnForward_ = forward;
        // The face lying flat and the page beside the sheet, the two in view; the other two wait for the fold. The
        // overlay shows the whole spread, so every page subtree rests until the turn ends.
        // The two sides in view: the displayed spread's, taken during the press when the swipe's began with it.
        const int left = forward ? 2 * paper - 1 : 2 * paper + 1, right = left + 1;
        engine::Image& flat = forward ? front_ : back_;
        engine::Image& beside = forward ? underLeft_ : underRight_;
        const bool ahead = aheadPaper_ >= 0 && 2 * aheadPaper_ == right;
        auto take = [&](int side, engine::Image& into, engine::Image& taken, bool wasTaken) {
            if (ahead && wasTaken) {
                std::swap(into, taken);
            } else {
                Snapshot(side, into);
            }
        };
        take(forward ? right : left, flat, forward ? aheadRight_ : aheadLeft_,
             forward ? aheadRightTaken_ : aheadLeftTaken_);
        take(forward ? left : right, beside, forward ? aheadLeft_ : aheadRight_,
             forward ? aheadLeftTaken_ : aheadRightTaken_);
        Straighten(beside);
        aheadPaper_ = -1;
        farFaceTaken_ = farPageTaken_ = {};
        farAll_ = false;
        flatOpaque_ = Opaque(forward ? front_ : back_);
        startFrame = true;
        for (const auto& side : sides) {
            if (side) {
                side->SetActive(false);
            }
        }
        drawn_ = false;
        overlay->GetGameObject().SetActive(true);
    }
    if (!farAll_) {
        TakeFarPages(startFrame);
    }
    DrawTurn();
}

namespace {

// Where the sheet lies: the fold of the corner as it stands and the runs of pixels it makes along each row.
struct Fold {
    bool flat = true; // the corner has not left its start: the whole sheet lies flat, unshaded
    double x0 = 0, nx = 0, ny = 0, midX = 0, midY = 0, shadow = 0, dqx = 0, dqy = 0;
    double width = 0, height = 0;
    bool forward = true;
    int w = 0;
    Run flatColumns;
    int flatShift = 0;

    struct Row {
        double d0, qx0, qy0;
        Run before, folded, shade, unshaded;
    };
    Row At(int j) const {
        constexpr double kInf = std::numeric_limits<double>::infinity();
        const double y = j + 0.5;
        Row r{};
        if (flat) {
            r.d0 = -kInf;
            r.before = r.unshaded = {0, w};
            return r;
        }
        // d > 0: beyond the fold, where the page lifted away.
        r.d0 = (x0 - midX) * nx + (y - midY) * ny;
        r.before = Solve(r.d0, nx, -kInf, 0, w);
        // The lifted part: these points are covered by the sheet folded over, seen from its other face, the point q
        // mirrored at the fold lying on the sheet.
        r.qx0 = x0 - 2 * r.d0 * nx, r.qy0 = y - 2 * r.d0 * ny;
        r.folded = Intersect(r.before, Intersect(Solve(r.qx0, dqx, forward ? 0 : -width, forward ? width : 0, w),
                                                 Solve(r.qy0, dqy, 0, height, w)));
        // The shadow the lifted page casts on the page beneath.
        r.shade = Solve(r.d0, nx, 0, shadow, w);
        // Far enough from the fold the face keeps its colour.
        r.unshaded = Solve(r.d0, nx, -kInf, -shadow, w);
        return r;
    }
};

Fold FoldOf(const engine::PageBook& book, bool forward, int pw) {
    const engine::Vector2 size = book.PageSize();
    const engine::Vector3 c3 = book.CornerPoint();
    const float progress = std::clamp(book.TurnProgress(), 0.0f, 1.0f);
    Fold f;
    f.width = size.x, f.height = size.y, f.forward = forward, f.w = 2 * pw;
    const float width = size.x, height = size.y;
    // Page plane: spine at x = 0; the sheet starts on the right (forward) or the left (backward).
    const Vec origin{forward ? width : -width, 0};
    const Vec corner = LiftedCorner({c3.x, std::max(0.0f, c3.y)}, progress, height);
    // The fold is the perpendicular bisector of the corner's start and where it is now.
    Vec n{origin.x - corner.x, origin.y - corner.y};
    const float len = std::sqrt(n.x * n.x + n.y * n.y);
    // Pixel i of a row sits at x = i - width + 0.5 of the page plane; everything is linear in i.
    f.x0 = 0.5 - width;
    f.flatShift = forward ? pw : 0; // from a column of the frame to one of the flat face
    f.flatColumns =
        Intersect(Solve(f.x0, 1, forward ? 0 : -width, forward ? width : 0, f.w), {f.flatShift, f.flatShift + pw});
    if (len < 1e-3f) {
        return f;
    }
    f.flat = false;
    n = {n.x / len, n.y / len}; // points to the folded part
    f.nx = n.x, f.ny = n.y;
    f.midX = (origin.x + corner.x) / 2, f.midY = (origin.y + corner.y) / 2;
    f.shadow = std::min(60.0f, len * 0.5f);
    f.dqx = 1 - 2 * f.nx * f.nx, f.dqy = -2 * f.nx * f.ny;
    return f;
}

} // namespace

void PageCurlView::TakeSpreadAhead() {
    const engine::InputState& input = engine::Engine::Current().Input();
    const int paper = book->DisplayedPaper();
    if (input.PointerDown()) {
        aheadPaper_ = paper;
        aheadLeftTaken_ = aheadRightTaken_ = false;
    }
    if (aheadPaper_ != paper || !(input.PointerHeld() || input.PointerDown())) {
        aheadPaper_ = -1; // what was taken belongs to an earlier press or spread
        return;
    }
    if (!aheadRightTaken_) {
        Snapshot(2 * paper, aheadRight_);
        aheadRightTaken_ = true;
    } else if (!aheadLeftTaken_) {
        Snapshot(2 * paper - 1, aheadLeft_);
        aheadLeftTaken_ = true;
    }
}

void PageCurlView::TakeFarPages(bool startFrame) {
    const int pw = std::max(1, static_cast<int>(book->PageSize().x));
    const int ph = std::max(1, static_cast<int>(book->PageSize().y));
    const engine::RectInt whole{0, 0, pw, ph};
    const int paper = turnPaper_;
    const int faceSide = turnForward_ ? 2 * paper + 1 : 2 * paper;
    const int pageSide = turnForward_ ? 2 * paper + 2 : 2 * paper - 1;
    engine::Image& face = turnForward_ ? back_ : front_;
    engine::Image& page = turnForward_ ? underRight_ : underLeft_;
    // A flat face that lets the page beneath show through needs it whole from the start.
    if (!flatOpaque_) {
        Snapshot(faceSide, face, whole);
        Snapshot(pageSide, page, whole);
        Straighten(page);
        farFaceTaken_ = farPageTaken_ = whole;
        farAll_ = true;
        drawn_ = false;
        return;
    }
    // The pixels of each far picture the fold shows as the corner stands: the folded face's texels and the
    // uncovered part of the sheet's half.
    const Fold fold = FoldOf(*book, turnForward_, pw);
    engine::RectInt faceNeed, pageNeed;
    const int sheetFrom = fold.flatShift;
    for (int j = 0; j < ph && !fold.flat; ++j) {
        const Fold::Row r = fold.At(j);
        for (const int i : {r.folded.from, r.folded.to - 1}) {
            if (r.folded.Empty()) {
                break;
            }
            const double qx = r.qx0 + i * fold.dqx, qy = r.qy0 + i * fold.dqy;
            const int u = std::clamp(static_cast<int>(turnForward_ ? fold.width - qx : -qx), 0, pw - 1);
            const int v = std::clamp(static_cast<int>(qy), 0, ph - 1);
            faceNeed = Union(faceNeed, {u, v, 1, 1});
        }
        const Run beyond[2] = {Intersect({0, r.before.from}, {sheetFrom, sheetFrom + pw}),
                               Intersect({r.before.to, fold.w}, {sheetFrom, sheetFrom + pw})};
        for (const Run& b : beyond) {
            if (!b.Empty()) {
                pageNeed = Union(pageNeed, {b.from - sheetFrom, j, b.to - b.from, 1});
            }
        }
    }
    // The frame a turn starts in has already taken two pictures: it takes only what its fold shows. Any later
    // frame that needs more takes the picture whole, once.
    auto take = [&](int side, engine::Image& image, engine::RectInt& taken, const engine::RectInt& need,
                    bool straighten) {
        if (need.IsEmpty() || taken.Contains(need)) {
            return;
        }
        taken = startFrame ? need : whole;
        Snapshot(side, image, taken);
        if (straighten) {
            Straighten(image);
        }
        drawn_ = false;
    };
    take(faceSide, face, farFaceTaken_, faceNeed, false);
    take(pageSide, page, farPageTaken_, pageNeed, true);
    farAll_ = farFaceTaken_.Contains(whole) && farPageTaken_.Contains(whole);
}

void PageCurlView::DrawTurn() {
    const engine::Image& flatFace = turnForward_ ? front_ : back_;
    const engine::Image& nearPage = turnForward_ ? underLeft_ : underRight_;
    const engine::Image& farFace = turnForward_ ? back_ : front_;
    const engine::Image& farPage = turnForward_ ? underRight_ : underLeft_;
    const int pw = flatFace.Width(), ph = flatFace.Height();
    const bool pageTaken = !farPageTaken_.IsEmpty();
    if (pw <= 0 || ph <= 0 || nearPage.Width() != pw || (!farFaceTaken_.IsEmpty() && farFace.Width() != pw) ||
        (pageTaken && farPage.Width() != pw)) {
        return;
    }
    const engine::Vector3 c3 = book->CornerPoint();
    const float progress = std::clamp(book->TurnProgress(), 0.0f, 1.0f);
    if (drawn_ && texture_ && c3.x == drawnX_ && c3.y == drawnY_ && progress == drawnProgress_) {
        return;
    }
    drawn_ = true;
    drawnX_ = c3.x, drawnY_ = c3.y, drawnProgress_ = progress;
    const Fold fold = FoldOf(*book, turnForward_, pw);
    const int w = fold.w, h = ph, half = pw;
    if (!texture_) {
        texture_ = &engine::Engine::Current().CreateAsset<engine::Texture>(GetGameObject().Name() + " curl");
    }
    if (texture_->Width() != w || texture_->Height() != h) {
        texture_->SetSize(w, h);
    }
    engine::Image& frame = texture_->WritablePixels(); // every pixel is written below
    const bool forward = turnForward_;
    const engine::Image& foldedFace = farFace;
    // Until the fold shows the far pages, the flat face covers the sheet's half whole and opaque, so whatever lies
    // beneath it there is never seen.
    const engine::Image& leftBeneath = !forward && !pageTaken ? flatFace : underLeft_;
    const engine::Image& rightBeneath = forward && !pageTaken ? flatFace : underRight_;
    const size_t halfBytes = static_cast<size_t>(half) * 4;
    const int flatShift = fold.flatShift;
    for (int j = 0; j < h; ++j) {
        auto* out = reinterpret_cast<uint32_t*>(frame.Row(j));
        std::memcpy(out, leftBeneath.Row(j), halfBytes);
        std::memcpy(out + half, rightBeneath.Row(j), halfBytes);
        const Fold::Row r = fold.At(j);
        const double d0 = r.d0, nx = fold.nx, shadow = fold.shadow;
        for (int i = r.shade.from; i < r.shade.to; ++i) {
            const double d = d0 + i * nx;
            const auto a = static_cast<uint32_t>(90.0 * (1.0 - d / shadow));
            out[i] = OverStraight(kShadowColour | (a << 24), out[i]);
        }
        // The part of the sheet still lying flat, darker toward the fold; the folded part lies over it.
        const Run flat = Intersect(r.before, fold.flatColumns);
        const uint32_t* flatRow = reinterpret_cast<const uint32_t*>(flatFace.Row(j));
        auto shadeFlat = [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                const double d = d0 + i * nx;
                const uint32_t src = flatRow[i - flatShift];
                out[i] =
                    OverStraight(ScaleColour(src, Level(0.72 + 0.28 * (-d / shadow))) | (src & 0xFF000000u), out[i]);
            }
        };
        auto drawFlat = [&](int from, int to) {
            const Run plain = Intersect({from, to}, r.unshaded);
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
        if (r.folded.Empty()) {
            drawFlat(flat.from, flat.to);
        } else {
            drawFlat(flat.from, std::min(flat.to, r.folded.from));
            drawFlat(std::max(flat.from, r.folded.to), flat.to);
        }
        // The folded face is the sheet's other side, mirrored at the spine when it lies flat.
        for (int i = r.folded.from; i < r.folded.to; ++i) {
            const double d = d0 + i * nx;
            const double qx = r.qx0 + i * fold.dqx, qy = r.qy0 + i * fold.dqy;
            const int u = static_cast<int>(forward ? fold.width - qx : -qx), v = static_cast<int>(qy);
            const uint32_t src = *(reinterpret_cast<const uint32_t*>(foldedFace.Row(std::clamp(v, 0, ph - 1))) +
                                   std::clamp(u, 0, pw - 1));
            out[i] = ScaleColour(src, Level(0.82 + 0.18 * std::min(1.0, -d / 120.0))) | 0xFF000000u;
        }
    }
    overlay->SetTexture(texture_.Get());
}

} // namespace Dev::Scripts::GamePlay
