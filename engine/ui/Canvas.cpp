/*
 * Fits a root canvas to the surface it draws into and answers the questions that depend on where a
 * canvas sits among nested ones. Camera, pixel size and scale queries climb to the root first, so
 * a nested canvas reports its root's values. Placement setters, enabling and screen changes all
 * lead to RefreshRootPlacement, which turns pixel size and scale into a rectangle and then into a
 * transform. The canvas hierarchy is walked on every query rather than cached.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasUpdateSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
bool Near(Vector3 a, Vector3 b) {
    // Compares squared lengths, so the tolerance is a distance of 0.00001.
    return (a - b).SqrMagnitude() < 1e-10f;
}
} // namespace

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    RefreshRootPlacement();
}

void Canvas::SetWorldCamera(Camera* camera) {
    worldCamera_ = camera;
    RefreshRootPlacement();
}

void Canvas::SetPlaneDistance(float distance) {
    planeDistance_ = distance;
    RefreshRootPlacement();
}

void Canvas::SetScaleFactor(float factor) {
    if (factor <= 0) {
        throw ArgumentOutOfRangeException("Canvas scale factor must be positive");
    }
    scaleFactor_ = factor;
    RefreshRootPlacement();
}

Canvas* Canvas::NearestCanvas(const GameObject& object) {
    for (const GameObject* go = &object; go; go = go->Parent()) {
        for (auto& c : go->Components()) {
            auto* canvas = dynamic_cast<Canvas*>(c.get());
            if (canvas && canvas->IsActiveAndEnabled()) {
                return canvas;
            }
        }
    }
    return nullptr;
}

const Canvas* Canvas::ParentCanvas() const {
    // Starts at the parent object: starting here would find this canvas itself while it is
    // enabled, and RootCanvas would never end.
    const GameObject* parent = GetGameObject().Parent();
    return parent ? NearestCanvas(*parent) : nullptr;
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas() == nullptr;
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* c = this;
    while (const Canvas* p = c->ParentCanvas()) {
        c = p;
    }
    return *c;
}

Canvas& Canvas::RootCanvas() {
    return const_cast<Canvas&>(static_cast<const Canvas*>(this)->RootCanvas());
}

// Climbs until a canvas overrides sorting or has no parent canvas. With a root at 5 and a nested
// canvas at 9 that does not override, the nested one gets 5.
int Canvas::EffectiveSortingOrder() const {
    if (overrideSorting_) {
        return sortingOrder_;
    }
    const Canvas* parent = ParentCanvas();
    return parent ? parent->EffectiveSortingOrder() : sortingOrder_;
}

Camera* Canvas::EventCamera() const {
    const Canvas& root = RootCanvas();
    switch (root.renderMode_) {
    case RenderMode::ScreenSpaceOverlay:
        return nullptr;
    case RenderMode::ScreenSpaceCamera:
        return root.worldCamera_.Get();
    case RenderMode::WorldSpace:
        return root.worldCamera_ ? root.worldCamera_.Get() : Camera::Main();
    }
    return nullptr;
}

bool Canvas::DrawsAsOverlay() const {
    const Canvas& root = RootCanvas();
    return root.renderMode_ == RenderMode::ScreenSpaceOverlay ||
           (root.renderMode_ == RenderMode::ScreenSpaceCamera && !root.worldCamera_);
}

Vector2 Canvas::PixelSize() const {
    const Canvas& root = RootCanvas();
    if (!root.DrawsAsOverlay() && root.worldCamera_) {
        return root.worldCamera_->PixelRect().size();
    }
    const Screen& screen = Screen::Current();
    return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

float Canvas::ScaleFactor() const {
    const Canvas& root = RootCanvas();
    // A world-space root ignores its scaler and keeps the factor set on it.
    if (root.renderMode_ != RenderMode::WorldSpace) {
        if (auto* scaler = root.GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled()) {
            return scaler->ScaleFactorFor(root.PixelSize());
        }
    }
    return root.scaleFactor_;
}

RectTransform* Canvas::GetRectTransform() const {
    return dynamic_cast<RectTransform*>(&GetTransform());
}

void Canvas::RefreshRootPlacement() {
    if (!IsActiveAndEnabled() || renderMode_ == RenderMode::WorldSpace || !IsRootCanvas()) {
        return;
    }
    RectTransform* rt = GetRectTransform();
    if (!rt) {
        return;
    }
    Vector2 pixels = PixelSize();
    float scale = ScaleFactor();
    Vector2 size = pixels / scale;
    rt->SyncLayout();
    // The position computed below is the centre of the view, so the pivot must be the centre of
    // the rectangle.
    if (rt->Pivot() != Vector2{0.5f, 0.5f}) {
        rt->SetPivot({0.5f, 0.5f});
    }
    if (rt->GetRect().size() != size) {
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
    }

    Vector3 position;
    Quaternion rotation;
    float worldScale = scale;
    if (DrawsAsOverlay()) {
        position = {pixels.x * 0.5f, pixels.y * 0.5f, 0};
    } else {
        // The camera is set here: world space returned early, and a screen-space camera root
        // without one took the overlay branch.
        Camera& camera = *worldCamera_;
        Rect pr = camera.PixelRect();
        position = camera.ScreenToWorldPoint({pr.center().x, pr.center().y, planeDistance_});
        rotation = camera.GetTransform().Rotation();
        // World height visible at the plane distance. An orthographic size of 5 gives 10, so a
        // canvas 1920 units high gets a world scale of 10 / 1920, about 0.0052.
        float viewHeight = camera.Orthographic()
                               ? 2.0f * camera.OrthographicSize()
                               : 2.0f * planeDistance_ * std::tan(camera.FieldOfView() * 0.5f * Mathf::Deg2Rad);
        worldScale = size.y > 0 ? viewHeight / size.y : 1.0f;
    }
    Vector3 parentScale = rt->Parent() ? rt->Parent()->LossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    // Local scale is multiplied by the parent's, so that is divided out: a world scale of 1 under
    // a parent scaled by 2 needs 0.5. A zero parent axis gives 0 instead of a division by zero.
    Vector3 localScale{div(worldScale, parentScale.x), div(worldScale, parentScale.y), div(worldScale, parentScale.z)};
    if (!Near(rt->LocalScale(), localScale)) {
        rt->SetLocalScale(localScale);
    }
    if (!(rt->Rotation() == rotation)) {
        rt->SetRotation(rotation);
    }
    if (!Near(rt->Position(), position)) {
        rt->SetPosition(position);
    }
}

void Canvas::OnEnable() {
    Engine& engine = Engine::Current();
    engine.GetService<CanvasUpdateSystem>().Register(*this);
    // Holds a Ref instead of a bare pointer, so a call that arrives after the canvas is destroyed
    // does nothing.
    screenListener_ = engine.GetService<Screen>().OnChanged().AddListener([self = Ref<Canvas>(this)] {
        if (Canvas* c = self.Get()) {
            c->RefreshRootPlacement();
        }
    });
    RefreshRootPlacement();
}

void Canvas::OnDisable() {
    Engine& engine = Engine::Current();
    engine.GetService<Screen>().OnChanged().RemoveListener(screenListener_);
    engine.GetService<CanvasUpdateSystem>().Unregister(*this);
}

} // namespace engine
