#pragma once
#include <vector>

#include "engine/core/GameObject.h"

namespace Sorvane::Utils {

class SceneObjectExtension {
public:
    SceneObjectExtension() = delete;

    /// A component type as a value: it matches components of the type and of its subclasses.
    struct ComponentType {
        bool (*matches)(const engine::Component&) = nullptr;

        template <class T> static ComponentType Of() {
            static_assert(std::is_polymorphic_v<T>);
            return {[](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
        }
    };

    /// The first component of that type on the object, or none. It fills and then empties one shared list,
    /// so a look-up makes no list of its own.
    static engine::Component* GetComponentNoAlloc(const engine::GameObject& gameObject, ComponentType type);
    template <class T> static T* GetComponentNoAlloc(const engine::GameObject& gameObject) {
        return dynamic_cast<T*>(GetComponentNoAlloc(gameObject, ComponentType::Of<T>()));
    }

private:
    static std::vector<engine::Component*>& SharedList_();
};

} // namespace Sorvane::Utils
