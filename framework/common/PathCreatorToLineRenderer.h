#pragma once
#include "engine/core/Behaviour.h"

namespace Sorvane::Common {

/// Kept for scenes that hold it: it has no behaviour, and `segmentDistance` is not read.
class PathCreatorToLineRenderer : public engine::Behaviour {
public:
    float segmentDistance = 0.1f;

    void Setup() {}

    void OnCreate() override {}
};

} // namespace Sorvane::Common
