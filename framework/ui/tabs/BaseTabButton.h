#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackList.h"

namespace Sorvane::UI::Tabs {

/// The button of one tab: bound at authoring time to its engine button's click, it reports its index.
class BaseTabButton : public engine::Behaviour {
public:
    /// Callbacks taking the tab index.
    engine::CallbackList<int32_t> OnClickedEvent;

    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }

    void OnClicked() { OnClickedEvent.Invoke(Index()); }

    virtual void OnSelected() {}
    virtual void OnDeselected() {}

private:
    int index_ = 0;
};

} // namespace Sorvane::UI::Tabs
