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
void BaseMono::SubTick() { SubscribeByFlags(ticker, *this, earlyTick, tick, lateTick, fixedTick); }

void BaseMono::UnsubTick() { UnsubscribeByFlags(ticker, *this, earlyTick, tick, lateTick, fixedTick); }

} // namespace Sorvane::Core
