#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

/// Base of the controls a player uses (buttons, sliders): an interactable flag that the canvas groups above
/// can override.
class Selectable : public Behaviour {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// Interactable, enabled on an active object, and under no canvas group that forbids interaction.
    bool IsInteractable() const;

protected:
    Selectable() = default;

private:
    bool interactable_ = true;
};

} // namespace engine
