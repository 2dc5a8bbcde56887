#pragma once
#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/BaseMono.h"
#include "framework/events/FlyCoinCompletion.h"
#include "framework/events/FlyCoinData.h"

namespace Sorvane::Scripts::Common {

/// A plain coin target: reward coins fly to the centre of `rect`, following it while it moves. A new
/// request replaces the running one, and disabling cleans the coins up; in both cases the interrupted
/// request completes at once, so its payment is made exactly once.
class FlyCoinTarget : public ::Sorvane::Core::BaseMono {
public:
    /// The target; its centre is the coins' destination.
    engine::Ref<engine::RectTransform> rect;
    /// One coin: an interface object with a rectangle transform, maybe with its own canvas.
    const engine::Template* flyCoinPrefab = nullptr;
    /// The game's sound table; held only.
    engine::Ref<engine::Asset> soundManager;

    /// Coins in flight.
    std::vector<engine::Ref<engine::GameObject>> flyCoins;

    /// Completes and stops the flight routine started last, then starts a new one.
    void FlyCoin(const ::Sorvane::Events::FlyCoinData& data);
    void PlayCoinSound() {}

    /// Completes and stops the flight, stops its animations and destroys the coins in flight.
    void DoDisable() override;

private:
    engine::Routine FlyRoutine_(::Sorvane::Events::FlyCoinData data);
    void RemoveCoin_(const engine::Ref<engine::GameObject>& coin);

    /// The flight routine started last (a stale handle after a disable, harmless to stop again).
    engine::RoutineHandle _coroutine;
    /// The completion of the flight started last.
    std::shared_ptr<::Sorvane::Events::FlyCoinCompletion> completion_;
};

} // namespace Sorvane::Scripts::Common
