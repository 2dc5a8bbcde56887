#include "engine/render/ImagePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/ui/SpriteImage.h"

namespace engine {

namespace {

// Beyond this many tiles a tiled image stretches instead: a tile of a pixel or two over a whole screen would
// cost more than it shows.
constexpr int kMaxTiles = 4096;

using Group = ImagePainter::Plan::Group;

// Keeps n . p + c >= 0 (> 0 strict) of local points p.
ClipPlane Plane(double nx, double ny, double c, bool strict = false) {
    return {nx, ny, c, strict};
}

// The four edges of a local rectangle: left and bottom closed, right and top open, as quads have them.
void AddRectPlanes(const Rect& r, std::vector<ClipPlane>& planes) {
    planes.push_back(Plane(1, 0, -r.xMin()));
    planes.push_back(Plane(-1, 0, r.xMax(), true));
    planes.push_back(Plane(0, 1, -r.yMin()));
    planes.push_back(Plane(0, -1, r.yMax(), true));
}

// Splits [from, to] of the source and of the target at the inner cuts; spans of zero size drop out later.
struct Cuts {
    int source[4];
    float target[4];
};

Cuts MakeCuts(int s0, int s1, int inset0, int inset1, float t0, float t1, float unit) {
    float a = inset0 * unit, b = inset1 * unit;
    const float room = t1 - t0;
    if (a + b > room && a + b > 0) {
        // Too small for both borders: they shrink together, keeping their proportion.
        const float k = std::max(room, 0.0f) / (a + b);
        a *= k, b *= k;
    }
    return {{s0, s0 + inset0, s1 - inset1, s1}, {t0, t0 + a, t1 - b, t1}};
}

void AddTiles(const RectInt& source, const Rect& region, float tileW, float tileH, Group& group) {
    if (region.width <= 0 || region.height <= 0 || source.IsEmpty()) {
        return;
    }
    const double cols = tileW > 0 ? std::ceil(region.width / tileW - 1e-4) : 0;
    const double rows = tileH > 0 ? std::ceil(region.height / tileH - 1e-4) : 0;
    if (cols <= 0 || rows <= 0 || cols * rows > kMaxTiles) {
        group.pieces.push_back({source, region});
        return;
    }
    for (int j = 0; j < static_cast<int>(rows); ++j) {
        for (int i = 0; i < static_cast<int>(cols); ++i) {
            group.pieces.push_back({source, {region.x + i * tileW, region.y + j * tileH, tileW, tileH}});
        }
    }
}

double Radians(double degrees) {
    return degrees * 3.14159265358979323846 / 180.0;
}

// The wedge from angle `from` counter-clockwise to `to` (at most half a turn) around `centre`, in a space scaled
// by `scale` from local units.
// A ray that is the fill's own edge is anti-aliased; one shared by the two halves of a turn is exact, so the
// halves meet without a seam.
void AddWedgePlanes(double from, double to, Vector2 centre, Vector2 scale, bool sharedFrom, bool sharedTo,
                    std::vector<ClipPlane>& planes) {
    auto add = [&](double nx, double ny, bool strict, bool soft) {
        // n . ((p - centre) / scale) >= 0
        const double ax = nx / scale.x, ay = ny / scale.y;
        ClipPlane p = Plane(ax, ay, -(ax * centre.x + ay * centre.y), strict);
        p.soft = soft;
        planes.push_back(p);
    };
    const double a = Radians(from), b = Radians(to);
    add(-std::sin(a), std::cos(a), sharedFrom, !sharedFrom);
    add(std::sin(b), -std::cos(b), false, !sharedTo);
}

} // namespace

Rect ImagePainter::Fit(const Rect& rect, float width, float height) {
    if (!(width > 0) || !(height > 0) || !(rect.width > 0) || !(rect.height > 0)) {
        return rect;
    }
    const float aspect = width / height;
    if (rect.width / rect.height > aspect) {
        const float w = rect.height * aspect;
        return {rect.x + (rect.width - w) / 2, rect.y, w, rect.height};
    }
    const float h = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - h) / 2, rect.width, h};
}

ImagePainter::Plan ImagePainter::MakePlan(const SpriteImage& image, const RectInt& source, const Rect& rect) {
    Plan plan;
    const Sprite* sprite = image.GetSprite();
    if (!sprite || source.IsEmpty() || !(rect.width > 0) || !(rect.height > 0)) {
        return plan;
    }
    const ImageType type = image.Type();
    const bool bordered = sprite->HasBorder() && (type == ImageType::Sliced || type == ImageType::Tiled);
    if (type == ImageType::Simple || type == ImageType::Filled || (type == ImageType::Sliced && !bordered)) {
        const Rect target = image.PreserveAspect() && type != ImageType::Sliced
                                ? Fit(rect, sprite->PixelWidth(), sprite->PixelHeight())
                                : rect;
        if (type != ImageType::Filled || image.FillAmount() >= 1) {
            plan.groups.push_back({{{source, target}}, {}});
            return plan;
        }
        const float t = image.FillAmount();
        if (t <= 0) {
            return plan;
        }
        const bool cw = image.FillClockwise();
        const int origin = image.FillOrigin();
        Group group{{{source, target}}, {}};
        switch (image.GetFillMethod()) {
        case FillMethod::Horizontal:
            if (origin == static_cast<int>(OriginHorizontal::Right)) {
                group.planes.push_back(Plane(1, 0, -(target.xMax() - t * target.width)));
            } else {
                group.planes.push_back(Plane(-1, 0, target.xMin() + t * target.width, true));
            }
            plan.groups.push_back(std::move(group));
            return plan;
        case FillMethod::Vertical:
            if (origin == static_cast<int>(OriginVertical::Top)) {
                group.planes.push_back(Plane(0, 1, -(target.yMax() - t * target.height)));
            } else {
                group.planes.push_back(Plane(0, -1, target.yMin() + t * target.height, true));
            }
            plan.groups.push_back(std::move(group));
            return plan;
        default:
            break;
        }
        // Radial fills turn in a space where the swept part is square, so a quarter of the amount reaches a corner.
        Vector2 centre, scale;
        double lo = 0, span = 0, start = 0;
        const int o = ((origin % 4) + 4) % 4;
        if (image.GetFillMethod() == FillMethod::Radial90) {
            static constexpr float kCornerX[4] = {0, 0, 1, 1}, kCornerY[4] = {0, 1, 1, 0};
            static constexpr double kLow[4] = {0, 270, 180, 90};
            centre = {target.x + kCornerX[o] * target.width, target.y + kCornerY[o] * target.height};
            scale = {target.width, target.height};
            lo = kLow[o], span = 90;
            start = cw ? lo + span : lo;
        } else if (image.GetFillMethod() == FillMethod::Radial180) {
            static constexpr float kMidX[4] = {0.5f, 0, 0.5f, 1}, kMidY[4] = {0, 0.5f, 1, 0.5f};
            static constexpr double kLow[4] = {0, -90, 180, 90};
            centre = {target.x + kMidX[o] * target.width, target.y + kMidY[o] * target.height};
            scale = o % 2 == 0 ? Vector2{target.width / 2, target.height} : Vector2{target.width, target.height / 2};
            lo = kLow[o], span = 180;
            start = cw ? lo + span : lo;
        } else {
            static constexpr double kStart[4] = {270, 0, 90, 180};
            centre = target.center();
            scale = {target.width / 2, target.height / 2};
            span = 360;
            start = kStart[o];
        }
        const double sweep = span * t;
        const double from = cw ? start - sweep : start, to = cw ? start : start + sweep;
        if (sweep == 180) {
            // Half a turn: one line through the centre.
            AddWedgePlanes(from, to, centre, scale, false, false, group.planes);
            group.planes.pop_back();
            plan.groups.push_back(std::move(group));
        } else if (sweep < 180) {
            AddWedgePlanes(from, to, centre, scale, false, false, group.planes);
            plan.groups.push_back(std::move(group));
        } else {
            // Past half a turn the part is not convex: two wedges of less than half a turn each, meeting on the
            // middle ray (so each smoothed edge is a ray of its own wedge, never a line through the other).
            Group second = group;
            const double middle = (from + to) / 2;
            AddWedgePlanes(from, middle, centre, scale, false, true, group.planes);
            AddWedgePlanes(middle, to, centre, scale, true, false, second.planes);
            plan.groups.push_back(std::move(group));
            plan.groups.push_back(std::move(second));
        }
        return plan;
    }

    const float unit = image.UnitsPerSpritePixel();
    const float toSourceX = static_cast<float>(source.width) / std::max(sprite->PixelWidth(), 1.0f);
    const float toSourceY = static_cast<float>(source.height) / std::max(sprite->PixelHeight(), 1.0f);
    if (!bordered) {
        // Tiled without borders: whole tiles from the lower-left corner, cut at the rectangle's edges.
        Group group;
        AddRectPlanes(rect, group.planes);
        AddTiles(source, rect, sprite->PixelWidth() * unit, sprite->PixelHeight() * unit, group);
        plan.groups.push_back(std::move(group));
        return plan;
    }
    const SpriteBorder b = sprite->Border();
    auto px = [](float v, float k) { return static_cast<int>(std::lround(v * k)); };
    const Cuts cx = MakeCuts(source.x, source.xMax(), px(b.left, toSourceX), px(b.right, toSourceX), rect.xMin(),
                             rect.xMax(), unit / toSourceX);
    const Cuts cy = MakeCuts(source.y, source.yMax(), px(b.bottom, toSourceY), px(b.top, toSourceY), rect.yMin(),
                             rect.yMax(), unit / toSourceY);
    Group frame;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const RectInt s{cx.source[i], cy.source[j], cx.source[i + 1] - cx.source[i],
                            cy.source[j + 1] - cy.source[j]};
            const Rect t{cx.target[i], cy.target[j], cx.target[i + 1] - cx.target[i], cy.target[j + 1] - cy.target[j]};
            if (s.IsEmpty() || !(t.width > 0) || !(t.height > 0)) {
                continue;
            }
            const bool centrePart = i == 1 && j == 1;
            if (centrePart && !image.FillCenter()) {
                continue;
            }
            if (type == ImageType::Sliced || (i != 1 && j != 1)) {
                frame.pieces.push_back({s, t});
                continue;
            }
            // Tiled: edges repeat along their length, the centre both ways, each cut at its own part.
            Group tiles;
            AddRectPlanes(t, tiles.planes);
            const float tileW = i == 1 ? s.width * unit / toSourceX : t.width;
            const float tileH = j == 1 ? s.height * unit / toSourceY : t.height;
            AddTiles(s, t, tileW, tileH, tiles);
            plan.groups.push_back(std::move(tiles));
        }
    }
    plan.groups.push_back(std::move(frame));
    return plan;
}

ClipPlane ImagePainter::ToTarget(const ClipPlane& local, const Affine2D& toPixels) {
    // p = inv X: n . (inv X) + c, inverted in double precision so the planes stay on the pixel grid.
    const double m00 = toPixels.m00, m01 = toPixels.m01, m02 = toPixels.m02;
    const double m10 = toPixels.m10, m11 = toPixels.m11, m12 = toPixels.m12;
    const double det = m00 * m11 - m01 * m10;
    if (det == 0) {
        return {0, 0, -1, true}; // keeps nothing
    }
    const double i00 = m11 / det, i01 = -m01 / det, i10 = -m10 / det, i11 = m00 / det;
    const double i02 = -(i00 * m02 + i01 * m12), i12 = -(i10 * m02 + i11 * m12);
    ClipPlane out;
    out.a = local.a * i00 + local.b * i10;
    out.b = local.a * i01 + local.b * i11;
    out.c = local.a * i02 + local.b * i12 + local.c;
    out.strict = local.strict;
    out.soft = local.soft;
    return out;
}

void ImagePainter::Draw(Rasterizer& raster, const SpriteImage& image, const Image& premultiplied, const Rect& rect,
                        const Affine2D& toPixels, const QuadPaint& paint) {
    const Sprite* sprite = image.GetSprite();
    if (!sprite) {
        return;
    }
    const Plan plan = MakePlan(image, sprite->TextureRect(), rect);
    const std::vector<ClipPlane> outer = raster.ClipPlanes();
    for (const Plan::Group& group : plan.groups) {
        if (!group.planes.empty()) {
            std::vector<ClipPlane> planes = outer;
            for (const ClipPlane& p : group.planes) {
                planes.push_back(ToTarget(p, toPixels));
            }
            raster.SetClipPlanes(std::move(planes));
        }
        for (const Piece& piece : group.pieces) {
            const Affine2D m = toPixels * Affine2D::Translation(piece.target.min()) *
                               Affine2D::Scale(piece.target.width / static_cast<float>(piece.source.width),
                                               piece.target.height / static_cast<float>(piece.source.height));
            raster.DrawImage(premultiplied, piece.source, m, paint);
        }
        if (!group.planes.empty()) {
            raster.SetClipPlanes(outer);
        }
    }
}

} // namespace engine
