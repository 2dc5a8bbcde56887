/*
 * Converts points between world, viewport and screen space, and keeps a per-engine registry of
 * cameras. Conversions pass through viewport space, where (0.5, 0.5) is the view centre and z
 * stays the distance along the view axis. Pixel results depend on the target size if one is set,
 * otherwise on the current screen. Enabling and disabling a camera edits the registry that
 * AllEnabled and Main read.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {

/// The enabled cameras of one engine, so that lookups need not search the scenes.
class CameraList : public EngineService {
public:
    explicit CameraList(Engine&) {}
    std::vector<Ref<Camera>> cameras;

    // Cameras on inactive objects stay registered and are only left out of the result.
    // Registration follows enabling, so a re-enabled camera moves to the back; the sort makes the
    // result independent of that.
    std::vector<Camera*> Live() {
        // Empty references must go first, because the loop below dereferences each entry.
        cameras.erase(std::remove_if(cameras.begin(), cameras.end(), [](const Ref<Camera>& c) { return !c; }),
                      cameras.end());
        std::vector<Camera*> out;
        for (auto& c : cameras) {
            if (c->IsActiveAndEnabled()) {
                out.push_back(c.Get());
            }
        }
        std::sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->Sequence() < b->Sequence(); });
        return out;
    }
};

} // namespace

void Camera::SetTargetSize(int width, int height) {
    targetWidth_ = width;
    targetHeight_ = height;
}

void Camera::ClearTargetSize() {
    targetWidth_ = 0;
    targetHeight_ = 0;
}

// Copies the size at the time of the call, and PixelRect reads that copy. Passing null also
// discards a size given through SetTargetSize.
void Camera::SetTargetTexture(RenderTarget* target) {
    targetTexture_ = target;
    if (target) {
        SetTargetSize(target->Width(), target->Height());
    } else {
        ClearTargetSize();
    }
}

void Camera::Render() {
    SceneRenderer& renderer = Engine::Current().GetService<SceneRenderer>();
    if (targetTexture_) {
        renderer.RenderCamera(*this, *targetTexture_);
    } else {
        renderer.RenderCamera(*this, renderer.Frame());
    }
}

Rect Camera::PixelRect() const {
    float w, h;
    if (HasTargetSize()) {
        w = static_cast<float>(targetWidth_);
        h = static_cast<float>(targetHeight_);
    } else {
        const Screen& screen = Screen::Current();
        w = static_cast<float>(screen.Width());
        h = static_cast<float>(screen.Height());
    }
    // A viewport of {0.5, 0, 0.5, 1} on 800 x 600 pixels gives {400, 0, 400, 600}.
    return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

float Camera::Aspect() const {
    Rect r = PixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::Forward() const {
    return GetTransform().Rotation() * Vector3::forward();
}

Vector2 Camera::HalfExtentsAt(float depth) const {
    // Perspective extents grow with depth: 60 degrees at depth 10 gives a half height of about
    // 5.77. Orthographic extents ignore depth.
    float halfHeight = orthographic_ ? orthographicSize_ : depth * std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * Aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = GetTransform();
    Vector3 local = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
    Vector2 half = HalfExtentsAt(local.z);
    // Also catches a zero orthographic size or a zero-width viewport, which would divide by zero
    // below.
    if (half.x == 0 || half.y == 0) {
        // A point in the camera's own plane has no perspective projection.
        return {0.5f, 0.5f, local.z};
    }
    // With half extents (10, 5), local (5, 2.5) maps to (0.75, 0.75).
    return {0.5f + 0.5f * local.x / half.x, 0.5f + 0.5f * local.y / half.y, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    Vector2 half = HalfExtentsAt(viewport.z);
    Vector3 local{(viewport.x - 0.5f) * 2.0f * half.x, (viewport.y - 0.5f) * 2.0f * half.y, viewport.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = PixelRect();
    // An empty pixel rectangle yields 0 on that axis instead of dividing by zero.
    return {r.width != 0 ? (s.x - r.x) / r.width : 0.0f, r.height != 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

void Camera::OnEnable() {
    Engine::Current().GetService<CameraList>().cameras.emplace_back(this);
}

void Camera::OnDisable() {
    auto& list = Engine::Current().GetService<CameraList>().cameras;
    list.erase(std::remove(list.begin(), list.end(), Ref<Camera>(this)), list.end());
}

std::vector<Camera*> Camera::AllEnabled() {
    return Engine::Current().GetService<CameraList>().Live();
}

Camera* Camera::Main() {
    // Each call rebuilds and sorts the list, so frequent callers pay for it every time.
    for (Camera* c : AllEnabled()) {
        if (c->IsMain()) {
            return c;
        }
    }
    return nullptr;
}

} // namespace engine
