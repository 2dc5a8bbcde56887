#pragma once
#include "engine/core/Ref.h"
#include "framework/collections/ITick.h"
#include "framework/collections/TickCollection.h"
#include "framework/core/BaseMono.h"

namespace Sorvane::Core {

/// An entity that keeps itself in tick collections instead of the ticker: its own enable and disable
/// callbacks replace the entity sequences, so it never binds, listens or joins a ticker list.
///
/// C++ cannot keep ITick's four operations apart from the entity operations of the same names, so the
/// overrides below serve both; the ticker never reaches them, because this class never subscribes.
class BaseTickMono : public BaseMono, public Collections::ITick {
public:
    engine::Ref<Collections::TickCollection> earlyTickCollection;
    engine::Ref<Collections::TickCollection> tickCollection;
    engine::Ref<Collections::TickCollection> lateTickCollection;
    engine::Ref<Collections::TickCollection> fixedTickCollection;

    void EarlyTick() override {}
    void Tick() override {}
    void LateTick() override {}
    void FixedTick() override {}

protected:
    /// Adds this component to each assigned collection, in field order.
    void OnEnable() override;
    /// Removes it from each assigned collection, in field order.
    void OnDisable() override;
};

} // namespace Sorvane::Core
