#pragma once
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/VisualChange.h"

namespace engine {

class GameObject;

/// Settings for a whole subtree: an alpha that multiplies into every graphic below, whether the selectables
/// below may be used, and whether the graphics below catch pointer rays. Groups nest: alphas multiply and
/// the flags combine with AND, up to a group that ignores its parent groups. A disabled group has no effect.
class CanvasGroup : public Behaviour {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) {
        alpha_ = Mathf::Clamp01(alpha);
        MarkVisualChange();
    }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    /// When set, the groups above this one do not apply to its subtree.
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }
    /// When set, the subtree is drawn as one picture, made again only when what it shows changes, and that picture
    /// takes the group's alpha: a busy panel fades for the cost of one picture. Unlike a plain group, graphics that
    /// overlap inside it do not show through each other as it fades (it fades as one sheet).
    bool Flattened() const { return flattened_; }
    void SetFlattened(bool flattened) {
        flattened_ = flattened;
        MarkVisualChange();
    }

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
    bool flattened_ = false;
};

} // namespace engine
