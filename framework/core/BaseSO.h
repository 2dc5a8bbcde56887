#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "framework/core/IEntity.h"

namespace Sorvane::ObjectPooling {
class Pools;
}

namespace Sorvane::Core {

class Ticker;

/// Base of the framework's data assets. It has the entity fields of BaseMono but no automatic life cycle:
/// only an explicit Enable or Disable subscribes or unsubscribes it.
class BaseSO : public engine::Asset, public IEntity {
public:
    /// Identifier of the asset (authoring: Attributes::NamedIdAttribute).
    std::string id;
    /// The object-pool asset (authoring header "Base").
    engine::Ref<ObjectPooling::Pools> pools;
    engine::Ref<Ticker> ticker;
    bool earlyTick = false;
    bool tick = false;
    bool lateTick = false;
    bool fixedTick = false;

    /// The entity identifier (`id`); `Object::Id()` already names the engine identity.
    const std::string& GetId() const { return id; }

    void BindVariable() override {}
    void ListenEvents() override {}
    void Initialize() override {}
    void EarlyTick() override {}
    void Tick() override {}
    void LateTick() override {}
    void FixedTick() override {}
    void CleanUp() override {}
    void StopListenEvents() override {}
    void UnbindVariable() override {}
    /// Only completes IEntity: an asset has no enable or disable step of its own.
    void DoEnable() final {}
    void DoDisable() final {}

    /// Bind, listen, then join the ticker lists of the set flags (no DoEnable).
    void Enable();
    /// Leave the ticker lists of the set flags, stop listening, unbind (no DoDisable).
    void Disable();
};

} // namespace Sorvane::Core
