#pragma once
#include "engine/core/Behaviour.h"

namespace Sorvane::UI::SwipeUI {

/// The label (tab-like button) of one page of a BaseSwiper. Its object carries a RippleButton; one is
/// added at creation when the author left it out.
class BasePageLabel : public engine::Behaviour {
public:
    virtual void OnBeginShow() {}
    virtual void OnBeginDismiss() {}

    void OnCreate() override;
};

} // namespace Sorvane::UI::SwipeUI
