#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
}

namespace content::dressup {

/// Draws the burst of the particle system on its object: each time it starts playing, a ring of sparkles flies
/// out, spins and fades.
class SparkleBurst : public engine::Behaviour {
public:
    engine::Ref<engine::Sprite> sparkle;
    void OnUpdate() override;

private:
    int seen_ = 0;
};

} // namespace content::dressup
