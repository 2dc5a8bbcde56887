/*
 * Keeps a list of callback lists tagged by event kind and invokes those whose tag matches the
 * incoming event.
 */
#include "engine/ui/PointerEventTrigger.h"

#include <algorithm>

namespace engine {

PointerEventTrigger::Callback& PointerEventTrigger::AddEntry(PointerEventKind kind) {
    // Each entry has its own heap allocation, so the returned reference stays valid while the
    // vector grows, until ClearEntries destroys the entry.
    entries_.push_back(std::make_unique<Entry>());
    entries_.back()->kind = kind;
    return entries_.back()->callback;
}

bool PointerEventTrigger::AcceptsPointerEvent(PointerEventKind kind) const {
    return std::any_of(entries_.begin(), entries_.end(), [kind](auto& e) { return e->kind == kind; });
}

void PointerEventTrigger::Raise(PointerEventKind kind, const PointerEventData& data) {
    // Entries added by a callback wait for the next event.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (entries_[i]->kind == kind) {
            entries_[i]->callback.Invoke(data);
        }
    }
}

} // namespace engine
