#pragma once
#include <cstdint>

namespace engine {

/// Tells the current engine (if any) that something drawn may look different: a transform, a graphic, an
/// activation, a text or an animation changed. The window redraws only frames after such a change.
void MarkVisualChange();

} // namespace engine
