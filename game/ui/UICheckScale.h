#pragma once
#include "engine/core/Behaviour.h"

namespace Dev::Scripts::UI {

/// Gives its rectangle `scaleValue` on 16:9 portrait screens.
class UICheckScale : public engine::Behaviour {
public:
    float scaleValue = 1;

    /// Whether two ratios are equal the way the engine's approximate comparison has it.
    static bool Approximately(float a, float b);
    void OnStart() override;
};

} // namespace Dev::Scripts::UI
