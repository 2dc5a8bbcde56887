/*
 * Forwards the engine's frame callbacks to the linked ticker; SetTicker must come before the first
 * of them, because the link is used without a test.
 */
#include "framework/core/TickerMono.h"

#include "engine/core/Engine.h"
#include "framework/core/Ticker.h"

namespace Sorvane::Core {

void TickerMono::SetTicker(Ticker* value) {
    ticker_ = value;
}

void TickerMono::OnStart() {
    engine::KeepAlive(GetGameObject());
    CancelInvoke();
}

void TickerMono::OnUpdate() {
    ticker_->EarlyTick();
    ticker_->Tick();
}

void TickerMono::OnLateUpdate() {
    ticker_->LateTick();
}

void TickerMono::OnFixedUpdate() {
    ticker_->FixedTick();
}

} // namespace Sorvane::Core
