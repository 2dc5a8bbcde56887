#pragma once

namespace engine {

class PointerEventData;

/// Implemented by a component that wants a press on it, or on a descendant without its own handler.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

} // namespace engine
