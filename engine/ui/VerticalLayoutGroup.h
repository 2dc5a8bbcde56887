#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// A layout group that places its children top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

} // namespace engine
