/*
 * Builds the object tree: a new object is handed to its parent or to a scene's root list, which
 * then owns it, and its activation is refreshed once it is linked. Components attach in creation
 * order, and behaviours sync with the engine only under an active hierarchy.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) { SetName(std::move(name)); }

GameObject::~GameObject() {
    // Children and components go first, while this object is still registered.
    children_.clear();
    components_.clear();
}

GameObject& GameObject::Create(std::string name) { return CreateWith<Transform>(std::move(name), nullptr); }

GameObject& GameObject::Create(std::string name, Transform& parent) {
    return CreateWith<Transform>(std::move(name), &parent);
}

GameObject& GameObject::Place(std::unique_ptr<GameObject> object, Transform* parent) {
    // Taken before the moves below, which leave the pointer null.
    GameObject& go = *object;
    if (parent) {
        GameObject& p = parent->GetGameObject();
        go.parent_ = &p;
        go.scene_ = p.scene_;
        p.children_.push_back(std::move(object));
    } else {
        Scene& scene = Engine::Current().RootTargetScene();
        go.scene_ = &scene;
        scene.roots_.push_back(std::move(object));
    }
    Engine::Current().RefreshActivation(go);
    return go;
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component, int order, uint8_t phases) {
    Component& c = *component;
    c.gameObject_ = this;
    // Order and sequence must be set before the sync, because phase lists sort by them: at equal
    // order, sequence 7 runs before 9.
    c.order_ = order;
    c.seq_ = Engine::Current().NextSequence();
    components_.push_back(std::move(component));
    if (c.isBehaviour_) {
        auto& b = static_cast<Behaviour&>(c);
        b.phases_ = phases;
        if (activeInHierarchy_) {
            Engine::Current().SyncBehaviour(b);
        }
    }
    // Checked after the sync, so a component no longer alive by then triggers no notification.
    if (transform_ && &c != transform_ && c.IsAlive()) {
        transform_->OnComponentsChanged();
    }
    return c;
}

void GameObject::SetActive(bool active) {
    // Setting the same value again causes no refresh and no visual change.
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    MarkVisualChange();
    Engine::Current().RefreshActivation(*this);
}

bool IsSearchable(const Component& c) { return !c.IsDestroying() && c.IsAlive(); }

} // namespace engine
