#pragma once

namespace engine {

class PointerEventData;

/// Implemented by a component that wants the end of a press it received, wherever the pointer is by then.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

} // namespace engine
