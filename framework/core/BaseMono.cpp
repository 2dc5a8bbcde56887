#include "framework/core/BaseMono.h"

#include "framework/core/Ticker.h"

namespace Sorvane::Core {

void BaseMono::OnEnable() {
    BindVariable();
    ListenEvents();
    SubTick();
    DoEnable();
}

void BaseMono::OnDisable() {
    DoDisable();
    UnsubTick();
    StopListenEvents();
    UnbindVariable();
}

// The flags are read anew each time; a set flag without a ticker throws here, ending the sequence.
void BaseMono::SubTick() {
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

void BaseMono::UnsubTick() {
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
}

} // namespace Sorvane::Core
