/*
 * Works out the alpha and flags in force on an object by folding the groups from the topmost
 * ancestor down.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::Combine(Effect parent, const GameObject& object) {
    Effect e = parent;
    for (auto& c : object.Components()) {
        auto* g = dynamic_cast<const CanvasGroup*>(c.get());
        if (!g || !g->Enabled() || g->IsDestroying()) {
            continue;
        }
        if (g->ignoreParentGroups_) {
            // Drops what was gathered so far, including from earlier groups on this same object.
            e = Effect{};
        }
        e.alpha *= g->alpha_;
        e.interactable = e.interactable && g->interactable_;
        e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts_;
    }
    return e;
}

CanvasGroup::Effect CanvasGroup::EffectAt(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* go = &object; go; go = go->Parent()) {
        chain.push_back(go);
    }
    Effect e;
    // Root first, so that a group ignoring its parents can discard them: alphas 0.5 then 0.5 give
    // 0.25, or 0.5 if the second ignores parents.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        e = Combine(e, **it);
    }
    return e;
}

} // namespace engine
