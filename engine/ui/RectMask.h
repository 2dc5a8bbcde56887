#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

/// Clips its subtree to its own rectangle: pointer rays outside it miss every graphic below (a scroll
/// view's viewport, say). Drawing will clip the same way.
class RectMask : public Behaviour {};

} // namespace engine
