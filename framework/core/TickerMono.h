#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Sorvane::Core {

class Ticker;

/// The driver object of a Ticker: every frame the early-tick then the tick list, after the frame the
/// late-tick list, at each physics step the fixed-tick list.
class TickerMono : public engine::Behaviour {
public:
    /// The asset this driver serves (a member may not share the name of its type).
    Ticker* GetTicker() const { return ticker_.Get(); }
    void SetTicker(Ticker* value);

    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;

private:
    engine::Ref<Ticker> ticker_;
};

} // namespace Sorvane::Core
