#pragma once
#include <vector>

#include "engine/base/Math.h"

namespace Sorvane::Events {

/// A tutorial-hand request, carried by ShowHandTutEvent.
class ShowHandTutData {
public:
    std::vector<engine::Vector3> LineVetexPositions;
};

} // namespace Sorvane::Events
