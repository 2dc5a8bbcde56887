/*
 * Finds objects by walking the loaded scenes and matching name paths from the last name upwards,
 * then relates them to the screen. FindActive supplies the candidates; FindTopmost and
 * ActivePathsNamed build on it. FindTopmost also joins ScreenRect with the pointer system's
 * raycast, so its choice follows the order in which a pointer would hit things. Nothing is cached
 * between calls.
 */
#include "engine/automation/SceneQuery.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventSystem.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {

// Visits a parent before its children, which gives FindActive its hierarchy order. The visitor is
// passed by reference, so one instance serves the whole recursion.
template <class Fn> void Walk(const GameObject& object, Fn& fn) {
    fn(object);
    for (const auto& child : object.Children()) {
        Walk(*child, fn);
    }
}

// Smallest upright rectangle around the points. The limits start inside out so that the first
// point replaces them, which needs a count of at least 1. Points (3, 5) and (1, 9) give x 1, y 5,
// width 2, height 4.
Rect BoundsOf(const Vector2* points, int count) {
    float x0 = std::numeric_limits<float>::max(), y0 = x0;
    float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
    for (int i = 0; i < count; ++i) {
        x0 = std::min(x0, points[i].x);
        y0 = std::min(y0, points[i].y);
        x1 = std::max(x1, points[i].x);
        y1 = std::max(y1, points[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

std::string SceneQuery::HierarchyPath(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* p = object.Parent(); p; p = p->Parent()) {
        path = p->Name() + "/" + path;
    }
    return path;
}

// Compares names from the right while climbing the parents. For "Panel/Button" it checks the
// object against "Button", then its parent against "Panel", and succeeds once the path is used up.
// Running out of parents first is a mismatch; an empty path matches any object, which is why
// FindActive rejects it beforehand.
bool SceneQuery::PathEndsWith(const GameObject& object, std::string_view path) {
    const GameObject* current = &object;
    while (!path.empty()) {
        if (!current) {
            return false;
        }
        const size_t slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (current->Name() != last) {
            return false;
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
        current = current->Parent();
    }
    return true;
}

std::vector<GameObject*> SceneQuery::FindActive(std::string_view path) const {
    std::vector<GameObject*> found;
    if (path.empty()) {
        return found;
    }
    auto visit = [&](const GameObject& go) {
        if (go.ActiveInHierarchy() && PathEndsWith(go, path)) {
            // The walk hands out const objects, while callers receive pointers they may act
            // through.
            found.push_back(const_cast<GameObject*>(&go));
        }
    };
    for (Scene* scene : engine_.LoadedScenes()) {
        for (const auto& root : scene->RootObjects()) {
            Walk(*root, visit);
        }
    }
    return found;
}

GameObject* SceneQuery::FindTopmost(std::string_view path) const {
    const std::vector<GameObject*> found = FindActive(path);
    // A single match is returned without a raycast, so it is found even if covered or off screen.
    if (found.size() <= 1) {
        return found.empty() ? nullptr : found.front();
    }
    GameObject* best = found.front();
    size_t bestRank = std::numeric_limits<size_t>::max();
    std::vector<RaycastHit> hits;
    for (GameObject* candidate : found) {
        const std::optional<Rect> rect = ScreenRect(*candidate);
        // A candidate without a screen rectangle cannot win, but the first match stays the answer
        // if no candidate is hit.
        if (!rect) {
            continue;
        }
        engine_.GetService<PointerEventSystem>().RaycastAll(rect->center(), hits);
        // Stops at the best rank so far, so only a strictly higher hit replaces the choice. If one
        // candidate was hit at index 2, the next is sought at indexes 0 and 1 only.
        for (size_t i = 0; i < hits.size() && i < bestRank; ++i) {
            GameObject* hit = hits[i].GetGameObject();
            // The hit is often a child graphic, such as the label on a button, so descendants
            // count for the candidate.
            if (hit && (hit == candidate || hit->GetTransform().IsChildOf(candidate->GetTransform()))) {
                best = candidate;
                bestRank = i;
                break;
            }
        }
    }
    return best;
}

std::vector<std::string> SceneQuery::ActivePathsNamed(std::string_view name) const {
    // Only the last name is searched: for "Panel/Button" the result lists every active "Button",
    // showing where such objects really are.
    const size_t slash = name.rfind('/');
    std::vector<std::string> paths;
    for (GameObject* go : FindActive(slash == std::string_view::npos ? name : name.substr(slash + 1))) {
        paths.push_back(HierarchyPath(*go));
    }
    return paths;
}

std::vector<std::string> SceneQuery::PathsUnder(Vector2 screenPoint) const {
    std::vector<RaycastHit> hits;
    engine_.GetService<PointerEventSystem>().RaycastAll(screenPoint, hits);
    std::vector<std::string> paths;
    for (const RaycastHit& hit : hits) {
        if (GameObject* go = hit.GetGameObject()) {
            paths.push_back(HierarchyPath(*go));
        }
    }
    return paths;
}

std::optional<Rect> SceneQuery::ScreenRect(const GameObject& object) {
    if (const auto* rect = dynamic_cast<const RectTransform*>(&object.GetTransform())) {
        const Canvas* canvas = Canvas::NearestCanvas(object);
        if (canvas) {
            // Must come before the corners are read, as they depend on where the root canvas is
            // placed. The cast is needed because the query takes a const object.
            const_cast<Canvas&>(canvas->RootCanvas()).RefreshRootPlacement();
        }
        const Camera* camera = canvas ? canvas->EventCamera() : nullptr;
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        Vector2 points[4];
        for (int i = 0; i < 4; ++i) {
            points[i] = RectMath::WorldToScreenPoint(camera, corners[i]);
        }
        // All four corners are used because a rotated element can have its extremes at any of
        // them.
        return BoundsOf(points, 4);
    }
    if (const auto* sprite = object.GetComponent<SpriteRenderer>()) {
        const Camera* camera = Camera::Main();
        if (!camera) {
            return std::nullopt;
        }
        const Rect world = sprite->WorldBounds();
        // Both corners are projected at the object's own depth, since the sprite's bounds are only
        // two-dimensional.
        const float z = object.GetTransform().Position().z;
        Vector2 points[2] = {RectMath::WorldToScreenPoint(camera, {world.xMin(), world.yMin(), z}),
                             RectMath::WorldToScreenPoint(camera, {world.xMax(), world.yMax(), z})};
        return BoundsOf(points, 2);
    }
    return std::nullopt;
}

std::optional<std::string> SceneQuery::ShownText(const GameObject& object) {
    const TextLabel* label = object.GetComponent<TextLabel>();
    if (!label) {
        // Children are searched only when the object has no label of its own.
        label = object.GetComponentInChildren<TextLabel>();
    }
    if (!label) {
        return std::nullopt;
    }
    return label->VisibleText();
}

std::string SceneQuery::ActiveSceneName() const {
    return engine_.ActiveScene().Name();
}

} // namespace engine
