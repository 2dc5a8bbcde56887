/*
 * Connects the asset to its variables, events and ticker on request; Disable undoes the steps of
 * Enable in reverse order.
 */
#include "framework/core/BaseSO.h"

#include "framework/core/Ticker.h"

namespace Sorvane::Core {

void BaseSO::Enable() {
    BindVariable();
    ListenEvents();
    SubscribeByFlags(ticker, *this, earlyTick, tick, lateTick, fixedTick);
}

void BaseSO::Disable() {
    UnsubscribeByFlags(ticker, *this, earlyTick, tick, lateTick, fixedTick);
    StopListenEvents();
    UnbindVariable();
}

} // namespace Sorvane::Core
