#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/core/IEntity.h"

namespace Sorvane::ObjectPooling {
class Pools;
}

namespace Sorvane::Core {

class Ticker;

/// Base of the framework's scene components. The engine's enable and disable callbacks run the entity
/// sequences in a fixed order: bind, listen, tick subscription, DoEnable; then DoDisable, tick
/// unsubscription, stop listening, unbind. A subclass that overrides OnEnable or OnDisable replaces the
/// matching sequence.
class BaseMono : public engine::Behaviour, public IEntity {
public:
    /// Identifier of the entity (authoring: Attributes::NamedIdAttribute, header "Base").
    std::string id;
    /// The object-pool asset; read by the launch step and the loading screen, not by this class.
    engine::Ref<ObjectPooling::Pools> pools;
    /// The ticker whose lists the set tick flags join while enabled.
    engine::Ref<Ticker> ticker;
    bool earlyTick = false;
    bool tick = false;
    bool lateTick = false;
    bool fixedTick = false;

    /// The entity identifier (`id`); `Object::Id()` already names the engine identity.
    const std::string& GetId() const { return id; }

    void BindVariable() override {}
    void ListenEvents() override {}
    void DoEnable() override {}
    void Initialize() override {}
    void EarlyTick() override {}
    void Tick() override {}
    void LateTick() override {}
    void FixedTick() override {}
    void CleanUp() override {}
    void DoDisable() override {}
    void StopListenEvents() override {}
    void UnbindVariable() override {}

private:
    void OnEnable() override;
    void OnDisable() override;
    void SubTick();
    void UnsubTick();
};

} // namespace Sorvane::Core
