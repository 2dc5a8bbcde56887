#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

/// Part of a game object. Components without callbacks (transforms, colliders, images) derive from it directly.
class Component : public Object {
public:
    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    /// Lower runs earlier within each callback phase.
    int ExecutionOrder() const { return order_; }
    /// Creation sequence number; breaks ties between equal execution orders.
    uint64_t Sequence() const { return seq_; }
    /// True from the moment its destruction begins.
    bool IsDestroying() const { return destroying_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Engine;
    friend class Behaviour;
    GameObject* gameObject_ = nullptr;
    int order_ = 0;
    uint64_t seq_ = 0;
    bool destroying_ = false;
    bool isBehaviour_ = false;
};

/// Execution order of a component class: its static `kExecutionOrder` member if it has one, else 0.
template <class T> constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::kExecutionOrder; }) {
        return T::kExecutionOrder;
    } else {
        return 0;
    }
}

} // namespace engine
