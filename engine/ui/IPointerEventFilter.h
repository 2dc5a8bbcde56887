#pragma once
#include "engine/ui/PointerEventKind.h"

namespace engine {

/// Lets a component that implements several handler interfaces say which events it takes at the moment;
/// an event it refuses goes on to the next ancestor that handles it, as if the component did not exist.
class IPointerEventFilter {
public:
    virtual ~IPointerEventFilter() = default;
    virtual bool AcceptsPointerEvent(PointerEventKind kind) const = 0;
};

} // namespace engine
