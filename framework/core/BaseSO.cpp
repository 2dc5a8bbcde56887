#include "framework/core/BaseSO.h"

#include "framework/core/Ticker.h"

namespace Sorvane::Core {

void BaseSO::Enable() {
    BindVariable();
    ListenEvents();
    if (earlyTick) {
        ticker->SubEarlyTick(*this);
    }
    if (tick) {
        ticker->SubTick(*this);
    }
    if (lateTick) {
        ticker->SubLateTick(*this);
    }
    if (fixedTick) {
        ticker->SubFixedTick(*this);
    }
}

void BaseSO::Disable() {
    if (earlyTick) {
        ticker->UnsubEarlyTick(*this);
    }
    if (tick) {
        ticker->UnsubTick(*this);
    }
    if (lateTick) {
        ticker->UnsubLateTick(*this);
    }
    if (fixedTick) {
        ticker->UnsubFixedTick(*this);
    }
    StopListenEvents();
    UnbindVariable();
}

} // namespace Sorvane::Core
