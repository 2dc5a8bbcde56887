#pragma once
#include "engine/core/Behaviour.h"

namespace Sorvane::UI::Tabs {

/// One page of a BaseTabController; a screen derives from it and fills the hooks.
class BaseTab : public engine::Behaviour {
public:
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }

    virtual void OnInstantiate() {}
    virtual void OnBeginShow() {}
    virtual void OnShown() {}
    virtual void OnResume() {}
    virtual void OnBeginDismiss() {}
    virtual void OnDismissed() {}

private:
    int index_ = 0;
};

} // namespace Sorvane::UI::Tabs
