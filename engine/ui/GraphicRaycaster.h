#pragma once
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/RaycastHit.h"

namespace engine {

class Camera;
class Canvas;

/// Finds the graphics of its object's canvas under a screen point. A graphic is hit when it is enabled on
/// an active object, is a raycast target, belongs to this canvas (not to a nested canvas of its own), is
/// under canvas groups that all block raycasts, is not clipped by a rect mask, and the point falls in its
/// rectangle as seen through the canvas's event camera (rotation and scale included). The pointer event
/// system asks every enabled raycaster.
class GraphicRaycaster : public Behaviour {
public:
    /// Replaces `out` with the hits, topmost first (see RaycastHit::DrawsAbove).
    void Raycast(Vector2 screenPoint, std::vector<RaycastHit>& out);
    Canvas* GetCanvas() const;
    /// The camera its canvas sees pointer positions through; none for overlays.
    Camera* EventCamera() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
