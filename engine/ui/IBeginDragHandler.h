#pragma once

namespace engine {

class PointerEventData;

/// Implemented by a component that wants the pointer moving past the drag threshold during a press that began over it.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

} // namespace engine
