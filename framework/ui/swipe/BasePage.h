#pragma once
#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"

namespace Sorvane::UI::SwipeUI {

/// One page of a BaseSwiper; a screen derives from it and fills the hooks.
class BasePage : public engine::Behaviour {
public:
    /// The normalised scroll position at which this page is in view.
    engine::Vector2 Position() const { return position_; }
    void SetPosition(engine::Vector2 position) { position_ = position; }

    virtual void OnBeginShow() {}
    virtual void OnBeginDismiss() {}

private:
    engine::Vector2 position_;
};

} // namespace Sorvane::UI::SwipeUI
