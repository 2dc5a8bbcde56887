/*
 * Keeps four lists of entities and walks one of them for each tick call. A subscription first
 * passes through Validate, which makes the driver object when there is none, and then appends; a
 * removal touches only the list. The driver calls the tick methods back, and each hands its list
 * and the matching IEntity method to Run_. A list is replaced and never edited in place, which is
 * what lets an entity subscribe or leave from inside a tick.
 */
#include "framework/core/Ticker.h"

#include "engine/base/Exception.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "framework/core/TickerMono.h"

namespace Sorvane::Core {

void Ticker::SubEarlyTick(IEntity& entity) {
    Validate();
    Append_(OnEarlyTickEvent, entity);
}

void Ticker::SubTick(IEntity& entity) {
    Validate();
    Append_(OnTickEvent, entity);
}

void Ticker::SubLateTick(IEntity& entity) {
    Validate();
    Append_(OnLateTickEvent, entity);
}

void Ticker::SubFixedTick(IEntity& entity) {
    Validate();
    Append_(OnFixedTickEvent, entity);
}

void Ticker::UnsubEarlyTick(IEntity& entity) {
    Remove_(OnEarlyTickEvent, entity);
}
void Ticker::UnsubTick(IEntity& entity) {
    Remove_(OnTickEvent, entity);
}
void Ticker::UnsubLateTick(IEntity& entity) {
    Remove_(OnLateTickEvent, entity);
}
void Ticker::UnsubFixedTick(IEntity& entity) {
    Remove_(OnFixedTickEvent, entity);
}

void Ticker::EarlyTick() {
    Run_(OnEarlyTickEvent, &IEntity::EarlyTick);
}

void Ticker::Tick() {
    Run_(OnTickEvent, &IEntity::Tick);
    // Placed after the list, so this frame's entity ticks have all run before the tweens advance.
    engine::Tweens::ManualUpdate(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
}

void Ticker::LateTick() {
    Run_(OnLateTickEvent, &IEntity::LateTick);
}
void Ticker::FixedTick() {
    Run_(OnFixedTickEvent, &IEntity::FixedTick);
}

void Ticker::Validate() {
    if (tickerMono) {
        return;
    }
    // Thrown before the caller appends, so a failed subscription leaves no entry behind.
    if (!tickerMonoPrefab) {
        throw engine::MissingReferenceException("The ticker '" + Name() + "' has no tickerMonoPrefab.");
    }
    TickerMono& driver = engine::Instantiate<TickerMono>(*tickerMonoPrefab);
    tickerMono = &driver;
    driver.GetGameObject().SetName("Ticker");
    driver.SetTicker(this);
}

// Makes no search for an existing entry: an entity subscribed twice is called twice in a run and
// needs two removals.
void Ticker::Append_(List_& list, IEntity& entity) {
    auto changed = list ? std::make_shared<std::vector<Entry_>>(*list) : std::make_shared<std::vector<Entry_>>();
    // The id is taken while the entity is known to be alive, because Run_ has to judge liveness
    // without touching the pointer.
    auto* object = dynamic_cast<engine::Object*>(&entity);
    changed->push_back({&entity, object ? object->Id() : engine::ObjectId{}});
    list = std::move(changed);
}

void Ticker::Remove_(List_& list, IEntity& entity) {
    if (!list) {
        return;
    }
    // Goes from the back, so removing A from A, B, A leaves A, B. The test comes before the
    // decrement, so index 0 is still visited and an empty list ends at once.
    for (size_t i = list->size(); i-- > 0;) {
        if ((*list)[i].entity == &entity) {
            auto changed = std::make_shared<std::vector<Entry_>>(*list);
            changed->erase(changed->begin() + static_cast<std::ptrdiff_t>(i));
            list = std::move(changed);
            return;
        }
    }
}

void Ticker::Run_(const List_& list, void (IEntity::*operation)()) {
    // Holding the list keeps it whole even if the run replaces it.
    List_ snapshot = list;
    if (!snapshot) {
        return;
    }
    // An entry without an engine id gets no liveness test, so such an entity must outlive every
    // run that still holds its entry.
    for (const Entry_& e : *snapshot) {
        // An entity destroyed without leaving the list (its disable sequence failed before the
        // unsubscription) is skipped rather than called through a dangling pointer.
        if (!e.object.IsNone() && !engine::IsIdAlive(e.object)) {
            continue;
        }
        (e.entity->*operation)();
    }
}

void SubscribeByFlags(const engine::Ref<Ticker>& ticker, IEntity& entity, bool earlyTick, bool tick, bool lateTick,
                      bool fixedTick) {
    if (earlyTick) {
        ticker->SubEarlyTick(entity);
    }
    if (tick) {
        ticker->SubTick(entity);
    }
    if (lateTick) {
        ticker->SubLateTick(entity);
    }
    if (fixedTick) {
        ticker->SubFixedTick(entity);
    }
}

void UnsubscribeByFlags(const engine::Ref<Ticker>& ticker, IEntity& entity, bool earlyTick, bool tick, bool lateTick,
                        bool fixedTick) {
    if (earlyTick) {
        ticker->UnsubEarlyTick(entity);
    }
    if (tick) {
        ticker->UnsubTick(entity);
    }
    if (lateTick) {
        ticker->UnsubLateTick(entity);
    }
    if (fixedTick) {
        ticker->UnsubFixedTick(entity);
    }
}

} // namespace Sorvane::Core
