/*
 * Finds a component by running a type predicate over an object's components, collecting matches in
 * one static list that the look-ups share. That sharing means look-ups must not overlap, whether
 * nested or on several threads.
 */
#include "framework/utils/SceneObjectExtension.h"

#include "engine/base/StaticReset.h"

namespace Sorvane::Utils {

std::vector<engine::Component*>& SceneObjectExtension::SharedList_() {
    static std::vector<engine::Component*> list;
    static const bool registered = [] {
        // Only its capacity survives a look-up; a test starts without it, as a fresh process does.
        engine::StaticReset::Register([] { std::vector<engine::Component*>().swap(list); });
        return true;
    }();
    (void)registered;
    return list;
}

engine::Component* SceneObjectExtension::GetComponentNoAlloc(const engine::GameObject& gameObject,
                                                             ComponentType type) {
    std::vector<engine::Component*>& list = SharedList_();
    for (const auto& c : gameObject.Components()) {
        if (type.matches(*c) && engine::IsSearchable(*c)) {
            list.push_back(c.get());
        }
    }
    // Matches were added in component order, so the front is the first one. It is read before the
    // clear, which drops the pointers but keeps the capacity.
    engine::Component* found = list.empty() ? nullptr : list.front();
    list.clear();
    return found;
}

} // namespace Sorvane::Utils
