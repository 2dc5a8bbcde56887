#pragma once

namespace engine {

class PointerEventData;

/// Implemented by a component that wants the release that ends a drag it began.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

} // namespace engine
