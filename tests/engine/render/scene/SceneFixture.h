/*
 * Gives the scene tests a known camera, small builders for textures, sprites and canvas
 * rectangles, and pixel checks on the drawn frame. A test makes a texture, wraps it in a sprite,
 * places it in the world or on a canvas, calls Draw() and passes the returned frame to AreaIs() or
 * CoversExactly(). World positions and overlay rectangles both come down to whole frame pixels
 * counted from the lower-left corner, so expected areas can be written as plain numbers. The frame
 * belongs to the renderer and changes with the next Draw().
 */
#pragma once
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteImage.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/Fixture.h"

namespace scenetest {

inline const engine::Color32 kRed{255, 0, 0, 255};
inline const engine::Color32 kGreen{0, 255, 0, 255};
inline const engine::Color32 kBlue{0, 0, 255, 255};
inline const engine::Color32 kWhite{255, 255, 255, 255};
/// The main camera's background in these tests.
inline const engine::Color32 kBackground{20, 30, 40, 255};

/// A fresh engine with the 1080 x 1920 screen, the scene renderer and a main orthographic camera at the origin
/// that shows 100 pixels per world unit: world (0, 0) is frame pixel (540, 960).
class SceneTest : public testsupport::EngineTest {
protected:
    SceneTest() {
        auto& go = engine::GameObject::Create("Main Camera");
        camera = &go.AddComponent<engine::Camera>();
        camera->SetMain(true);
        // Half the visible height in world units: 2 * 9.6 * 100 = 1920 rows. The pixel positions
        // expected by the tests rest on this value.
        camera->SetOrthographicSize(9.6f);
        camera->SetBackgroundColor(kBackground.ToColor());
        renderer = &Eng().GetService<engine::SceneRenderer>();
    }

    // The name need not be unique: tests make several "Solid" textures side by side.
    engine::Texture& SolidTexture(int width, int height, engine::Color32 color, const std::string& name = "Solid") {
        engine::Image image(width, height, engine::PixelFormat::Rgba32);
        image.Fill(color);
        auto& texture = Eng().CreateAsset<engine::Texture>(name);
        texture.SetPixels(std::move(image));
        return texture;
    }
    /// Left half `left`, right half `right`: shows mirroring and turning.
    engine::Texture& HalvesTexture(int width, int height, engine::Color32 left, engine::Color32 right) {
        engine::Image image(width, height, engine::PixelFormat::Rgba32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Integer division, so an odd width gives the extra column to the right half:
                // width 5 splits into 2 and 3.
                image.SetPixel(x, y, x < width / 2 ? left : right);
            }
        }
        auto& texture = Eng().CreateAsset<engine::Texture>("Halves");
        texture.SetPixels(std::move(image));
        return texture;
    }
    // The pivot is a fraction of the sprite's size, (0, 0) being the lower-left corner. The area
    // is read from the texture at the call, so set its pixels before.
    engine::Sprite& WholeSprite(engine::Texture& texture, engine::Vector2 pivot = {0.5f, 0.5f}) {
        return engine::Sprite::Create(
            texture, {0, 0, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())}, pivot);
    }
    engine::SpriteRenderer& AddSprite(const std::string& name, engine::Sprite& sprite, engine::Vector3 position = {},
                                      engine::Transform* parent = nullptr) {
        engine::GameObject& go = parent ? engine::GameObject::Create(name, *parent) : engine::GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        auto& r = go.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(&sprite);
        return r;
    }

    engine::RectTransform& MakeRect(const std::string& name, engine::Transform* parent = nullptr) {
        // The object is created with a RectTransform as its transform, which is what the cast
        // relies on.
        return *dynamic_cast<engine::RectTransform*>(
            &engine::GameObject::CreateWith<engine::RectTransform>(name, parent).GetTransform());
    }
    /// A rectangle pinned at its parent's lower-left corner covering `placement` (screen pixels under an
    /// overlay canvas without a scaler).
    engine::RectTransform& MakeRectAt(const std::string& name, engine::Transform& parent, engine::Rect placement) {
        // With both anchors on one point the size delta is the size itself, and with the pivot at
        // (0, 0) the anchored position is the lower-left corner. A test that later changes the
        // size delta therefore grows the rectangle to the right and up while that corner stays
        // put. Placements count from the parent's corner, so nested rectangles add up.
        engine::RectTransform& rt = MakeRect(name, &parent);
        rt.SetAnchorMin({0, 0});
        rt.SetAnchorMax({0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta(placement.size());
        rt.SetAnchoredPosition(placement.min());
        return rt;
    }
    template <class TGraphic = engine::SpriteImage>
    TGraphic& MakeGraphicAt(const std::string& name, engine::Transform& parent, engine::Rect placement,
                            engine::Color32 color = kWhite) {
        auto& g = MakeRectAt(name, parent, placement).GetGameObject().template AddComponent<TGraphic>();
        g.SetColor(color.ToColor());
        return g;
    }
    engine::Canvas& MakeCanvas(const std::string& name,
                               engine::Canvas::RenderMode mode = engine::Canvas::RenderMode::ScreenSpaceOverlay,
                               int sortingOrder = 0) {
        engine::RectTransform& rt = MakeRect(name);
        auto& canvas = rt.GetGameObject().AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        // The camera goes in before the mode switches, so the canvas has one from the moment it
        // needs it. Other modes get none.
        if (mode == engine::Canvas::RenderMode::ScreenSpaceCamera) {
            canvas.SetWorldCamera(camera);
        }
        canvas.SetRenderMode(mode);
        return canvas;
    }

    /// Steps one frame and gives the frame the renderer drew (after the step when it does not draw by itself).
    const engine::RenderTarget& Draw() {
        // The step may already draw the frame. Rendering by hand only when it does not keeps it to
        // one render for each call, which the frame count in the sprite tests depends on. To
        // compare two frames, copy the pixels of the first before drawing again.
        Frames(1);
        if (!renderer->AutoRender()) {
            renderer->RenderFrame();
        }
        return renderer->Frame();
    }
    // Reads the frame as last drawn; after a change to the scene, call Draw() first.
    engine::Color32 Pixel(int x, int y) const { return renderer->Frame().GetPixel(x, y); }

    // Borrowed pointers, set in the constructor and not deleted here.
    engine::Camera* camera = nullptr;
    engine::SceneRenderer* renderer = nullptr;
};

/// Every pixel of `area` in the frame equals `color`; the first difference is reported.
inline ::testing::AssertionResult AreaIs(const engine::RenderTarget& frame, const engine::RectInt& area,
                                         engine::Color32 color, int tolerance = 0) {
    // The upper bounds are exclusive, and the area has to lie within the frame. An empty area
    // succeeds without looking at a pixel.
    for (int y = area.y; y < area.yMax(); ++y) {
        for (int x = area.x; x < area.xMax(); ++x) {
            const engine::Color32 p = frame.GetPixel(x, y);
            // The bytes widen to int before the subtraction, so a negative difference comes out
            // right. The tolerance holds for each channel by itself, alpha included.
            if (std::abs(p.r - color.r) > tolerance || std::abs(p.g - color.g) > tolerance ||
                std::abs(p.b - color.b) > tolerance || std::abs(p.a - color.a) > tolerance) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is (" << int(p.r) << ", " << int(p.g) << ", " << int(p.b)
                       << ", " << int(p.a) << "), not (" << int(color.r) << ", " << int(color.g) << ", " << int(color.b)
                       << ", " << int(color.a) << ")";
            }
        }
    }
    return ::testing::AssertionSuccess();
}

/// The pixels of `area` equal `color` and the one-pixel ring around it does not: the colour covers exactly it.
inline ::testing::AssertionResult CoversExactly(const engine::RenderTarget& frame, const engine::RectInt& area,
                                                engine::Color32 color) {
    // The inside comes first, so its message with the exact pixel and colours is passed on
    // unchanged.
    if (auto inside = AreaIs(frame, area, color); !inside) {
        return inside;
    }
    // True when the pixel differs. Only the exact colour counts as a spill, so a blended pixel in
    // the ring goes unnoticed.
    auto check = [&](int x, int y) { return frame.GetPixel(x, y) != color; };
    // Runs one column past both sides to take in the ring's corners: for {100, 125, 100, 50}
    // columns 99 to 200 on rows 124 and 175. The ring is read as well, so the area must keep a
    // pixel away from the frame's border.
    for (int x = area.x - 1; x <= area.xMax(); ++x) {
        if (!check(x, area.y - 1) || !check(x, area.yMax())) {
            return ::testing::AssertionFailure() << "the colour spills over the top or bottom edge near x = " << x;
        }
    }
    // The sides need only the area's own rows, as the corners are done.
    for (int y = area.y; y < area.yMax(); ++y) {
        if (!check(area.x - 1, y) || !check(area.xMax(), y)) {
            return ::testing::AssertionFailure() << "the colour spills over the left or right edge near y = " << y;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace scenetest
