#pragma once
#include "engine/core/VisualChange.h"
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

/// Settings for a whole subtree: an alpha that multiplies into every graphic below, whether the selectables
/// below may be used, and whether the graphics below catch pointer rays. Groups nest: alphas multiply and
/// the flags combine with AND, up to a group that ignores its parent groups. A disabled group has no effect.
class CanvasGroup : public Behaviour {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = Mathf::Clamp01(alpha); MarkVisualChange(); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    /// When set, the groups above this one do not apply to its subtree.
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

    /// The combined effect of the groups on an object and its ancestors.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectAt(const GameObject& object);
    /// Adds this object's own groups to the effect of its parent.
    static Effect Combine(Effect parent, const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace engine
