/*
 * These tests trace physics outlines from a texture's alpha and check them as geometry.
 * DiscPicture or a hand-filled Image supplies the pixels, PictureTexture uploads them, the
 * fixture's WholeSprite wraps them, and GetPhysicsShape or PhysicsShapes returns paths in units
 * around the pivot, at 100 pixels to a unit. The paths are also given to a PolygonCollider2D to
 * show that physics agrees with them. The last two tests cover Sprite::Create and which of two
 * overlapping sprites a point query returns.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Exception.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteOutline.h"
#include "tests/engine/render/scene/SceneFixture.h"

namespace {

using namespace engine;
using namespace scenetest;

// Measured in pixels. List order matters to DiscPicture, because a hole only cuts discs listed
// before it.
struct Disc {
    float cx, cy, radius;
    bool hole = false;
};

/// A picture whose alpha is 255 inside the discs (holes cut out) and 0 elsewhere.
Image DiscPicture(int width, int height, const std::vector<Disc>& discs) {
    Image image(width, height, PixelFormat::Rgba32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool solid = false;
            for (const Disc& d : discs) {
                // Adding 0.5 samples the pixel's centre, so a disc at 50 in a 100 pixel picture is
                // symmetric: pixels 49 and 50 lie at -0.5 and +0.5.
                const float dx = x + 0.5f - d.cx, dy = y + 0.5f - d.cy;
                if (dx * dx + dy * dy <= d.radius * d.radius) {
                    // The last disc covering a pixel decides. With {50, 50, 40} and then a hole of
                    // radius 20, pixel (50, 50) ends clear, while (80, 50), about 30.5 away, stays
                    // solid.
                    solid = !d.hole;
                }
            }
            // Both cases share one RGB value, so only alpha can shape the outline.
            image.SetPixel(x, y, solid ? Color32{200, 100, 50, 255} : Color32{200, 100, 50, 0});
        }
    }
    return image;
}

// Averages the corners, not the enclosed area, so it finds the middle only when corners are spread
// evenly. Needs at least one point.
Vector2 Centroid(const std::vector<Vector2>& points) {
    Vector2 sum;
    for (Vector2 p : points) {
        sum += p;
    }
    return sum / static_cast<float>(points.size());
}

class SpriteShapeTest : public SceneTest {
protected:
    Texture& PictureTexture(Image image) {
        auto& texture = Eng().CreateAsset<Texture>("Picture");
        texture.SetPixels(std::move(image));
        return texture;
    }
};

TEST_F(SpriteShapeTest, ACirclePictureGivesOneOutlineCloseToTheCircle) {
    Sprite& sprite = WholeSprite(PictureTexture(DiscPicture(100, 100, {{50, 50, 40}})));
    ASSERT_EQ(sprite.GetPhysicsShapeCount(), 1);
    // The stray point shows that old contents are replaced: if (9, 9) stayed, its magnitude of
    // about 12.7 would fail the radius check below.
    std::vector<Vector2> points{{9, 9}};
    const int n = sprite.GetPhysicsShape(0, points);
    EXPECT_EQ(n, static_cast<int>(points.size()));
    EXPECT_GE(n, 12) << "a circle needs more than a few corners";
    EXPECT_LE(n, 64) << "the outline is simplified";
    // Local units relative to the centre pivot: radius 40 pixels is 0.4 units.
    for (Vector2 p : points) {
        // The tolerance of 0.012 units is 1.2 pixels.
        EXPECT_NEAR(p.Magnitude(), 0.4f, 0.012f);
    }
    const float area = SpriteOutline::SignedArea(points);
    // The area is about 0.503 and may be off by 2 percent. A clockwise path would give a negative
    // value and fail.
    EXPECT_NEAR(area, Mathf::PI * 0.4f * 0.4f, 0.02f * Mathf::PI * 0.16f) << "counter-clockwise, the circle's area";
}

TEST_F(SpriteShapeTest, TwoBlobsGiveTwoPathsAndARingGivesAHole) {
    // Pivot {0, 0} moves the origin to the lower-left corner, so the disc centred at pixel 150 is
    // expected at x = 1.5.
    Sprite& blobs = WholeSprite(PictureTexture(DiscPicture(200, 100, {{50, 50, 30}, {150, 50, 20}})), {0, 0});
    ASSERT_EQ(blobs.GetPhysicsShapeCount(), 2);
    std::vector<Vector2> big, small;
    blobs.GetPhysicsShape(0, big);
    blobs.GetPhysicsShape(1, small);
    EXPECT_NEAR(Centroid(big).x, 0.5f, 0.02f) << "largest first, in units from the lower-left pivot";
    EXPECT_NEAR(Centroid(big).y, 0.5f, 0.02f);
    EXPECT_NEAR(Centroid(small).x, 1.5f, 0.02f);

    Sprite& ring = WholeSprite(PictureTexture(DiscPicture(100, 100, {{50, 50, 40}, {50, 50, 20, true}})));
    ASSERT_EQ(ring.GetPhysicsShapeCount(), 2);
    EXPECT_GT(SpriteOutline::SignedArea(ring.PhysicsShapes()[0]), 0);
    EXPECT_LT(SpriteOutline::SignedArea(ring.PhysicsShapes()[1]), 0) << "the hole runs the other way";

    // As collider paths the ring catches points on it and none in its hole.
    GameObject& go = GameObject::Create("Ring");
    auto& collider = go.AddComponent<PolygonCollider2D>();
    // The ring must be set as two paths of one collider; the second is what opens the hole.
    collider.SetPathCount(ring.GetPhysicsShapeCount());
    for (int i = 0; i < ring.GetPhysicsShapeCount(); ++i) {
        std::vector<Vector2> path;
        ring.GetPhysicsShape(i, path);
        collider.SetPath(i, path);
    }
    // The solid band runs from 0.2 to 0.4 units. The three points lie at 0.3 (in the band), about
    // 0.07 (in the hole) and 0.45 (outside).
    EXPECT_TRUE(collider.OverlapPoint({0.3f, 0}));
    EXPECT_FALSE(collider.OverlapPoint({0.05f, 0.05f}));
    EXPECT_FALSE(collider.OverlapPoint({0.45f, 0}));
}

TEST_F(SpriteShapeTest, SquaresTouchingAtACornerJoinOnlyWhenTheCornerIsMostlySolid) {
    // Two 4 x 4 squares meeting at one corner, on a background of the given alpha.
    auto picture = [](uint8_t background) {
        Image image(12, 12, PixelFormat::Rgba32);
        image.Fill({0, 0, 0, background});
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                // The squares cover pixels 2 to 5 and 6 to 9 on both axes, so they share only the
                // corner point (6, 6).
                image.SetPixel(2 + i, 2 + j, {0, 0, 0, 255});
                image.SetPixel(6 + i, 6 + j, {0, 0, 0, 255});
            }
        }
        return image;
    };
    // Around the shared corner lie two solid and two background pixels: (255 + 255 + 0 + 0) / 4 =
    // 127.5 keeps the squares apart, while (255 + 255 + 100 + 100) / 4 = 177.5 joins them.
    EXPECT_EQ(WholeSprite(PictureTexture(picture(0))).GetPhysicsShapeCount(), 2);
    // Below the threshold, but the four pixels around the corner average above it.
    EXPECT_EQ(WholeSprite(PictureTexture(picture(100))).GetPhysicsShapeCount(), 1);
}

TEST_F(SpriteShapeTest, AnOpaqueRectangleIsOutlinedAtItsEdgesAndSpecksAreDropped) {
    Image image(40, 30, PixelFormat::Rgba32);
    image.Fill({1, 2, 3, 255});
    // One clear corner pixel must not pull in the bounds measured below.
    image.SetPixel(0, 29, {0, 0, 0, 0});
    Sprite& sprite = WholeSprite(PictureTexture(image), {0.25f, 0.5f});
    ASSERT_EQ(sprite.GetPhysicsShapeCount(), 1);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vector2 p : sprite.PhysicsShapes()[0]) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // The pivot is pixel (10, 15) of 40 x 30, so the edges are (0 - 10) / 100 = -0.10 and (40 -
    // 10) / 100 = 0.30 across, and -0.15 and 0.15 upwards. The tolerance is just over half a
    // pixel.
    EXPECT_NEAR(x0, -0.10f, 0.006f);
    EXPECT_NEAR(x1, 0.30f, 0.006f);
    EXPECT_NEAR(y0, -0.15f, 0.006f);
    EXPECT_NEAR(y1, 0.15f, 0.006f);

    Image speck(40, 30, PixelFormat::Rgba32);
    speck.SetPixel(10, 10, {0, 0, 0, 255});
    EXPECT_EQ(WholeSprite(PictureTexture(speck)).GetPhysicsShapeCount(), 0);
}

TEST_F(SpriteShapeTest, ShapesFollowTheTexturesPixelsAndAuthoredShapesWin) {
    Texture& texture = PictureTexture(DiscPicture(200, 100, {{50, 50, 30}}));
    Sprite& sprite = WholeSprite(texture);
    EXPECT_EQ(sprite.GetPhysicsShapeCount(), 1);
    // Asking again with unchanged pixels must give the same answer.
    EXPECT_EQ(sprite.GetPhysicsShapeCount(), 1);
    texture.SetPixels(DiscPicture(200, 100, {{50, 50, 30}, {150, 50, 30}}));
    EXPECT_EQ(sprite.GetPhysicsShapeCount(), 2) << "traced again after the pixels changed";

    // An authored triangle hides the two traced outlines; clearing it brings them back.
    sprite.SetPhysicsShapes({{{0, 0}, {1, 0}, {0, 1}}});
    ASSERT_EQ(sprite.GetPhysicsShapeCount(), 1);
    EXPECT_EQ(sprite.PhysicsShapes()[0].size(), 3u);
    sprite.ClearAuthoredPhysicsShapes();
    EXPECT_EQ(sprite.GetPhysicsShapeCount(), 2);

    std::vector<Vector2> points;
    // Two shapes exist, so index 2 is the first one past the end.
    EXPECT_THROW(sprite.GetPhysicsShape(2, points), ArgumentOutOfRangeException);
    EXPECT_THROW(sprite.GetPhysicsShape(-1, points), ArgumentOutOfRangeException);
}

TEST_F(SpriteShapeTest, ASpriteWithoutPixelsIsItsRectangle) {
    Sprite& sprite = Eng().CreateAsset<Sprite>("Sized");
    sprite.SetPixelSize(200, 100);
    // This pivot is in pixels, unlike the fractions passed to WholeSprite. The x range is (0 - 50)
    // / 100 = -0.5 to (200 - 50) / 100 = 1.5, listed counter-clockwise from the lower left.
    sprite.SetPivot({50, 0});
    ASSERT_EQ(sprite.GetPhysicsShapeCount(), 1);
    const std::vector<Vector2> expected{{-0.5f, 0}, {1.5f, 0}, {1.5f, 1}, {-0.5f, 1}};
    EXPECT_EQ(sprite.PhysicsShapes()[0], expected);
}

TEST_F(SpriteShapeTest, CreateCutsARectangleWithAFractionalPivot) {
    Texture& texture = SolidTexture(256, 128, kRed);
    Sprite& sprite = Sprite::Create(texture, {64, 32, 100, 50}, {0, 0});
    EXPECT_EQ(sprite.Name(), texture.Name());
    EXPECT_EQ(sprite.GetTexture(), &texture);
    EXPECT_EQ(sprite.TextureRect(), (RectInt{64, 32, 100, 50}));
    // GetRect starts at zero whatever the cut's place in the texture; TextureRect keeps that
    // place.
    EXPECT_EQ(sprite.GetRect(), (Rect{0, 0, 100, 50}));
    EXPECT_EQ(sprite.Pivot(), (Vector2{0, 0}));
    EXPECT_EQ(sprite.BoundsSize(), (Vector2{1, 0.5f}));
    EXPECT_EQ(sprite.BoundsCenter(), (Vector2{0.5f, 0.25f}));
    // Without a pivot argument the middle is used, reported in pixels.
    EXPECT_EQ(Sprite::Create(texture, {0, 0, 100, 50}).Pivot(), (Vector2{50, 25}));

    // 200 + 100 passes the texture's width of 256. The next rectangle fits, so there the zero last
    // argument alone causes the throw.
    EXPECT_THROW(Sprite::Create(texture, {200, 0, 100, 50}), ArgumentException);
    EXPECT_THROW(Sprite::Create(texture, {0, 0, 10, 10}, {0.5f, 0.5f}, 0), ArgumentOutOfRangeException);
}

TEST_F(SpriteShapeTest, ThePointQueryPutsTheSpriteDrawnOnTopFirst) {
    Sprite& sprite = WholeSprite(SolidTexture(100, 100, kRed));
    auto make = [&](const std::string& name) -> SpriteRenderer& {
        SpriteRenderer& r = AddSprite(name, sprite);
        auto& collider = r.GetGameObject().AddComponent<PolygonCollider2D>();
        std::vector<Vector2> path;
        sprite.GetPhysicsShape(0, path);
        collider.SetPoints(path);
        return r;
    };
    SpriteRenderer& a = make("A");
    SpriteRenderer& b = make("B");
    // A ray of zero length serves as a point query at the origin, which both colliders cover.
    auto top = [] { return Physics2D::Current().Raycast({0, 0}, {0, 0}).GetGameObject()->Name(); };
    // With equal layer and order, the sprite added later is on top.
    EXPECT_EQ(top(), "B");
    a.SetSortingOrder(3);
    EXPECT_EQ(top(), "A");
    SortingLayers::Current().SetLayers({"Default", "Top"});
    b.SetSortingLayerName("Top");
    // The layer outranks the order: B wins although A has order 3. Layers are listed from back to
    // front.
    EXPECT_EQ(top(), "B");
    EXPECT_EQ(SceneRenderer::SpritesInDrawOrder().back(), &b);
}

} // namespace
