#pragma once
#include "engine/base/Math.h"
#include "engine/tween/Ease.h"
#include "framework/core/BaseMono.h"

namespace Sorvane::Common {

/// An endless scale pulse (there and back) on scaled time while enabled. The scale it pulses from is taken
/// once, at the first enabling.
class PulseAnimation : public Core::BaseMono {
public:
    float scale = 1.2f;
    /// Seconds of one way.
    float duration = 0.2f;
    /// Draw a new duration between kRandomMin and kRandomMax seconds at each enabling.
    bool randomStart = false;
    engine::Ease ease = engine::Ease::Linear;
    engine::Vector3 originalScale;
    /// `originalScale` has been taken.
    bool setScale = false;

    static constexpr float kRandomMin = 0.15f;
    static constexpr float kRandomMax = 1.0f;

    void DoEnable() override;
    /// Stops the pulse where it stands.
    void DoDisable() override;
    /// As DoDisable, when the pool takes the object back.
    void CleanUp() override;

private:
    void DoScale();
};

} // namespace Sorvane::Common
