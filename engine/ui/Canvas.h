#pragma once
#include <cstdint>
#include <string>

#include "engine/core/VisualChange.h"
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;
class GameObject;
class RectTransform;

/// The root of a user-interface tree: where its graphics are drawn and how they are ordered.
///
/// A root canvas (no enabled canvas above it) in a screen mode is placed and sized by itself: its rectangle
/// is the screen (or its camera's pixel rectangle) divided by its scale factor, and its transform maps
/// canvas units to the world so that the rectangle covers the view. Screen overlay: world units are screen
/// pixels, z = 0. Screen space camera: the canvas faces the camera at the plane distance; without a world
/// camera it behaves as an overlay. World space: the canvas keeps its authored placement.
///
/// Nested canvases draw with their root's mode and camera; they take their own sorting order only when
/// they override sorting, else their parent canvas's.
class Canvas : public Behaviour {
public:
    enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    /// The camera of a screen-space-camera or world-space canvas.
    Camera* WorldCamera() const { return worldCamera_.Get(); }
    void SetWorldCamera(Camera* camera);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; MarkVisualChange(); }
    /// A nested canvas uses its own sorting order only when this is set.
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool override) { overrideSorting_ = override; MarkVisualChange(); }
    const std::string& SortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); MarkVisualChange(); }
    /// Distance from the camera of a screen-space-camera canvas, in world units.
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance);
    /// Screen pixels per canvas unit: the scaler's factor when the root has an enabled scaler, else the
    /// factor set here (1 by default). Nested canvases report their root's.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);

    bool IsRootCanvas() const;
    /// The topmost enabled canvas at or above this one.
    Canvas& RootCanvas();
    const Canvas& RootCanvas() const;
    /// The sorting order it draws with: its own for roots and overriding canvases, else its parent's.
    int EffectiveSortingOrder() const;
    /// The camera pointer positions go through: none for overlays (and camera mode without a camera),
    /// the world camera otherwise (world space falls back to the main camera).
    Camera* EventCamera() const;
    /// Whether its root draws over everything as a screen overlay.
    bool DrawsAsOverlay() const;
    /// Pixel size of what the root draws into: the screen, or its camera's pixel rectangle.
    Vector2 PixelSize() const;
    RectTransform* GetRectTransform() const;

    /// Re-places and re-sizes a root canvas now; the canvases also do it as the screen changes and once
    /// per frame before drawing.
    void RefreshRootPlacement();

    /// The nearest enabled canvas on the object or its ancestors, or none.
    static Canvas* NearestCanvas(const GameObject& object);

    void OnEnable() override;
    void OnDisable() override;

private:
    const Canvas* ParentCanvas() const;

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    std::string sortingLayerName_ = "Default";
    float planeDistance_ = 100.0f;
    float scaleFactor_ = 1.0f;
    ListenerId screenListener_;
};

} // namespace engine
