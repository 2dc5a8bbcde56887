#pragma once

namespace engine {

class PointerEventData;

/// Implemented by a component that wants every pointer movement of a drag it began.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

} // namespace engine
