#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Engine;
class GameObject;

/// Read-only questions a test driver asks about the running scenes, by object name: which active objects a name
/// path matches, where they are on screen and what text they show. Screen points are pixels, origin bottom-left.
class SceneQuery {
public:
    explicit SceneQuery(Engine& engine) : engine_(engine) {}

    /// The names from the scene root down to the object, joined by '/'.
    static std::string HierarchyPath(const GameObject& object);
    /// Whether `path` (names joined by '/') matches the end of the object's hierarchy path, whole names only.
    static bool PathEndsWith(const GameObject& object, std::string_view path);

    /// Objects active in the hierarchy whose path ends with `path`, in hierarchy order over the loaded scenes.
    std::vector<GameObject*> FindActive(std::string_view path) const;
    /// Among the matches, the one drawn topmost at its own centre (as the pointer would find it), else the first.
    GameObject* FindTopmost(std::string_view path) const;
    /// Active objects whose own name is `name`, as hierarchy paths (for failure reports).
    std::vector<std::string> ActivePathsNamed(std::string_view name) const;
    /// Hierarchy paths of the graphics under a screen point, topmost first.
    std::vector<std::string> PathsUnder(Vector2 screenPoint) const;

    /// The screen rectangle of a user-interface element (its rect transform as its canvas shows it) or of a
    /// sprite (its world bounds through the main camera); none for other objects.
    static std::optional<Rect> ScreenRect(const GameObject& object);
    /// The text a label on the object, else the first active label below it, shows (markup removed).
    static std::optional<std::string> ShownText(const GameObject& object);

    /// The active scene's name.
    std::string ActiveSceneName() const;

private:
    Engine& engine_;
};

} // namespace engine
