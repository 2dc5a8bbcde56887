#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A set of root objects. Objects of a scene that is not yet loaded are inactive in the hierarchy.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& Name() const { return name_; }
    /// True once its objects have been activated.
    bool IsLoaded() const { return loaded_; }
    bool IsKeepAlive() const { return keepAlive_; }
    const std::vector<std::unique_ptr<GameObject>>& RootObjects() const { return roots_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool loaded_ = false;
    bool keepAlive_ = false;
};

/// An asynchronous scene load. With activation held, progress stops at 0.9.
class SceneLoadOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& SceneName() const { return scene_; }
    /// Drops a load that has not been activated yet; the queue moves on to the next one.
    void Cancel() { cancelled_ = true; }
    bool IsCancelled() const { return cancelled_; }

private:
    friend class Engine;
    std::string scene_;
    float progress_ = 0;
    int framesLoaded_ = 0;
    bool done_ = false;
    bool allowActivation_ = true;
    bool cancelled_ = false;
};

} // namespace engine
