#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Exception.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Scene;
class Transform;

/// An object of a scene: a name, an active flag, a layer, components and child objects.
/// Its first component is always its transform.
class GameObject : public Object {
public:
    /// A new active object at the root of the active scene (or of the object tree being built).
    static GameObject& Create(std::string name);
    /// A new active object under `parent`.
    static GameObject& Create(std::string name, Transform& parent);
    /// As Create, with a transform of a subclass (a UI rectangle transform, say).
    template <class TTransform> static GameObject& CreateWith(std::string name, Transform* parent = nullptr);

    ~GameObject() override;

    Transform& GetTransform() const { return *transform_; }
    Scene* GetScene() const { return scene_; }
    GameObject* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Enable or disable callbacks of every component whose state changes run inside the call.
    void SetActive(bool active);
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    /// Adds a component; on an active object its creation and enable callbacks run inside the call.
    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    /// Self first, then descendants depth-first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// Self, then each ancestor; only objects active in the hierarchy.
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    explicit GameObject(std::string name);
    Component& AttachComponent(std::unique_ptr<Component> component, int order, uint8_t phases);
    static GameObject& Place(std::unique_ptr<GameObject> object, Transform* parent);
    template <class T, class Fn> void Visit(bool includeInactive, Fn&& fn) const;

    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
};

/// A template-free view on component liveness used by the searches.
bool IsSearchable(const Component& c);

template <class T, class... Args> T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    uint8_t phases = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        phases = detail::PhasesOf<T>();
    }
    AttachComponent(std::move(component), ExecutionOrderOf<T>(), phases);
    return ref;
}

template <class T> T* GameObject::GetComponent() const {
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && IsSearchable(*c)) {
            return t;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && IsSearchable(*c)) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T, class Fn> void GameObject::Visit(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    for (auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && IsSearchable(*c)) {
            if (!fn(t)) {
                return;
            }
        }
    }
    for (auto& child : children_) {
        if (!child->destroying_) {
            child->Visit<T>(includeInactive, fn);
        }
    }
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    // Depth-first pre-order; stop at the first hit.
    struct Finder {
        static bool Find(const GameObject& go, bool inactive, T*& out) {
            if (!inactive && !go.activeInHierarchy_) {
                return false;
            }
            if (go.destroying_) {
                return false;
            }
            if (T* t = go.GetComponent<T>()) {
                out = t;
                return true;
            }
            for (auto& child : go.children_) {
                if (Find(*child, inactive, out)) {
                    return true;
                }
            }
            return false;
        }
    };
    Finder::Find(*this, includeInactive, found);
    return found;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Visit<T>(includeInactive, [&](T* t) {
        out.push_back(t);
        return true;
    });
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->parent_) {
        if (!go->activeInHierarchy_) {
            continue;
        }
        if (T* t = go->GetComponent<T>()) {
            return t;
        }
    }
    return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

} // namespace engine

#include "engine/core/Transform.h"

namespace engine {
template <class TTransform> GameObject& GameObject::CreateWith(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    auto t = std::make_unique<TTransform>();
    go->transform_ = t.get();
    go->AttachComponent(std::move(t), 0, 0);
    return Place(std::move(go), parent);
}
} // namespace engine
