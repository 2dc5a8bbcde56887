#pragma once
#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "framework/core/IEntity.h"

namespace Sorvane::Core {

class TickerMono;

/// Data asset with four ordered tick lists (early, normal, late, fixed), run by its driver object
/// "Ticker", made from `tickerMonoPrefab` on the first subscription and kept across scene loads.
///
/// Each subscription or removal replaces a list by a changed copy, so a run walks the list as it stood
/// when the run began: entries added during it wait for the next run, entries removed during it are
/// still reached.
class Ticker : public engine::Asset {
public:
    /// Authored template of the driver object; it must carry a TickerMono.
    const engine::Template* tickerMonoPrefab = nullptr;

    void SubEarlyTick(IEntity& entity);
    void SubTick(IEntity& entity);
    void SubLateTick(IEntity& entity);
    void SubFixedTick(IEntity& entity);
    /// Removes the entity's last entry, if any; never makes a driver.
    void UnsubEarlyTick(IEntity& entity);
    void UnsubTick(IEntity& entity);
    void UnsubLateTick(IEntity& entity);
    void UnsubFixedTick(IEntity& entity);

    void EarlyTick();
    /// Runs the tick list, then the value-animation library's manual update step.
    void Tick();
    void LateTick();
    void FixedTick();

private:
    struct Entry_ {
        IEntity* entity;
        /// The entity's engine identity when it is an engine object, else none.
        engine::ObjectId object;
    };
    using List_ = std::shared_ptr<const std::vector<Entry_>>;

    void Validate();
    static void Append_(List_& list, IEntity& entity);
    static void Remove_(List_& list, IEntity& entity);
    static void Run_(const List_& list, void (IEntity::*operation)());

    List_ OnEarlyTickEvent;
    List_ OnTickEvent;
    List_ OnFixedTickEvent;
    List_ OnLateTickEvent;
    /// The live driver; not saved with the asset.
    engine::Ref<TickerMono> tickerMono;
};

/// Joins the ticker's lists for each set flag, in the order early, tick, late, fixed. A set flag without a
/// ticker throws, ending the sequence there.
void SubscribeByFlags(const engine::Ref<Ticker>& ticker, IEntity& entity, bool earlyTick, bool tick, bool lateTick,
                      bool fixedTick);
/// Leaves the ticker's lists for each set flag, in the same order.
void UnsubscribeByFlags(const engine::Ref<Ticker>& ticker, IEntity& entity, bool earlyTick, bool tick, bool lateTick,
                        bool fixedTick);

} // namespace Sorvane::Core
