#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// A layout group that places its children left to right.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

} // namespace engine
