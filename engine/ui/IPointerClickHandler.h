#pragma once

namespace engine {

class PointerEventData;

/// Implemented by a component that wants a press and release both over it (or over descendants without their own
/// handler).
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

} // namespace engine
