#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEventFilter.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerEventKind.h"

namespace engine {

/// Authored bindings of pointer events to callbacks: each entry ties one event kind to a callback list that
/// receives the event. It takes only the kinds it has entries for, so the others go on to its ancestors (a
/// trigger with press entries inside a scroll view leaves the dragging to the scroll view).
class PointerEventTrigger : public Behaviour,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerClickHandler,
                            public IBeginDragHandler,
                            public IDragHandler,
                            public IEndDragHandler,
                            public IPointerEventFilter {
public:
    using Callback = CallbackList<const PointerEventData&>;
    struct Entry {
        PointerEventKind kind;
        Callback callback;
    };

    /// Adds an entry for `kind` and returns its callback list. Entries of one kind run in the order added.
    Callback& AddEntry(PointerEventKind kind);
    const std::vector<std::unique_ptr<Entry>>& Entries() const { return entries_; }
    void ClearEntries() { entries_.clear(); }

    bool AcceptsPointerEvent(PointerEventKind kind) const override;
    void OnPointerDown(const PointerEventData& data) override { Raise(PointerEventKind::Down, data); }
    void OnPointerUp(const PointerEventData& data) override { Raise(PointerEventKind::Up, data); }
    void OnPointerClick(const PointerEventData& data) override { Raise(PointerEventKind::Click, data); }
    void OnBeginDrag(const PointerEventData& data) override { Raise(PointerEventKind::BeginDrag, data); }
    void OnDrag(const PointerEventData& data) override { Raise(PointerEventKind::Drag, data); }
    void OnEndDrag(const PointerEventData& data) override { Raise(PointerEventKind::EndDrag, data); }

private:
    void Raise(PointerEventKind kind, const PointerEventData& data);

    std::vector<std::unique_ptr<Entry>> entries_;
};

} // namespace engine
