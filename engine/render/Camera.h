#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"

namespace engine {

class RenderTarget;

/// A view into the world from its object's position and rotation, looking along the object's +z axis with
/// +y up. Orthographic by default. The queries map world points to screen pixels (origin bottom-left) and
/// back; the screen z of a point is its distance in front of the camera along the view axis.
class Camera : public Behaviour {
public:
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    /// Half the view height in world units (orthographic).
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    /// Vertical view angle in degrees (perspective).
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance) { near_ = distance; }
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float distance) { far_ = distance; }
    /// Draw order among cameras: higher draws later.
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }

    /// Part of the target it draws into, in normalised coordinates (0..1).
    Rect ViewportRect() const { return viewport_; }
    void SetViewportRect(Rect viewport) { viewport_ = viewport; }
    /// Pixel size of an off-screen target; while none is set the camera draws to the screen.
    void SetTargetSize(int width, int height);
    void ClearTargetSize();
    bool HasTargetSize() const { return targetWidth_ > 0 && targetHeight_ > 0; }
    /// The viewport in pixels of its target (the screen, or the off-screen target).
    Rect PixelRect() const;
    float PixelWidth() const { return PixelRect().width; }
    float PixelHeight() const { return PixelRect().height; }
    /// Width over height of the pixel rectangle.
    float Aspect() const;

    /// Colour the view is cleared to before drawing (alpha ignored on the screen).
    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }
    /// Off-screen target for Render: while set, the camera's pixel size is the target's. The caller detaches it
    /// (none) before destroying it.
    RenderTarget* TargetTexture() const { return targetTexture_; }
    void SetTargetTexture(RenderTarget* target);
    /// Draws this camera's view now: its sprites, then the canvases that draw through it, into its target (or
    /// into the screen frame when it has none).
    void Render();

    /// Whether Main() may pick it.
    bool IsMain() const { return isMain_; }
    void SetMain(bool isMain) { isMain_ = isMain; }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// `screen.z` is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// World direction the camera looks along.
    Vector3 Forward() const;

    /// The first-created enabled camera on an active object that is marked main, or none.
    static Camera* Main();
    /// Every enabled camera on an active object, by creation order.
    static std::vector<Camera*> AllEnabled();

    void OnEnable() override;
    void OnDisable() override;

private:
    /// Half extents of the view at distance `depth`, in world units.
    Vector2 HalfExtentsAt(float depth) const;

    bool orthographic_ = true;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    Rect viewport_{0, 0, 1, 1};
    int targetWidth_ = 0;
    int targetHeight_ = 0;
    bool isMain_ = false;
    Color backgroundColor_ = Color::black();
    RenderTarget* targetTexture_ = nullptr;
};

} // namespace engine
