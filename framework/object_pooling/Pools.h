#pragma once
#include <cstddef>
#include <deque>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/core/BaseSO.h"
#include "framework/object_pooling/PoolData.h"

namespace engine {
class Template;
class Transform;
} // namespace engine

namespace Sorvane::ObjectPooling {

/// Recycles scene objects made from templates (asset menu "ObjectPooling/Pools"). Handed-out instances
/// are listed in `activePool`; given-back ones wait, inactive, under the kept-alive container "Pool", in
/// one first-in-first-out queue per template. Every operation but Initialize needs Initialize to have run.
class Pools : public Core::BaseSO {
public:
    using Queue = std::deque<engine::Ref<engine::GameObject>>;
    /// The wait queues in the order their templates were first seen.
    using WaitQueues = std::vector<std::pair<const engine::Template*, Queue>>;

    /// Authored: templates to make in advance, and how many of each.
    std::vector<PoolData> poolDatas;

    /// Once per load of the asset: empty lists, the container, then the pre-spawned instances.
    void Initialize() override;
    using Core::BaseSO::CleanUp;

    /// Hands out a waiting instance of `prefab` (a new one when none waits), under `parent` or, without
    /// one, at the root of the active scene; activates it, then runs its entities' Initialize when asked.
    engine::GameObject& Spawn(const engine::Template* prefab, engine::Transform* parent, bool initialize);
    /// Spawn, then the T component of the new instance (none when it has no T).
    template <class T> T* Spawn(const engine::Template* type, engine::Transform* parent, bool initialize) {
        return Spawn(type, parent, initialize).template GetComponent<T>();
    }
    /// Gives an instance back: its entities' CleanUp, then it waits in its queue, or is destroyed when
    /// `destroy` is set. Misuse is logged and otherwise ignored.
    void DeSpawn(engine::GameObject& obj, bool destroy);
    /// Gives back every handed-out instance that still exists; destroyed ones stay listed.
    void DespawnAll();
    /// Destroys every waiting instance and forgets the queues; the pool stays initialised.
    void DestroyAll();

    void OnAfterLoad() override { initialized = false; }

    const WaitQueues& WaitPool() const { return waitPool; }
    /// The wait queue of `prefab`, or none when it has not been made yet.
    const Queue* FindQueue(const engine::Template* prefab) const;
    const std::list<engine::Ref<engine::GameObject>>& ActivePool() const { return activePool; }
    engine::Transform* Container() const { return container.Get(); }
    bool Initialized() const { return initialized; }

private:
    void PreSpawn();
    void SpawnNew(const engine::Template* prefab);
    Queue& GetOrAddQueue_(const engine::Template* prefab);
    /// CleanUp of every entity component of the object and its descendants, inactive ones included.
    static void CleanUp(engine::GameObject& obj);
    /// Initialize of the same entities, in hierarchy order.
    static void Initialize(engine::GameObject& obj);

    WaitQueues waitPool;
    std::unordered_map<const engine::Template*, size_t> waitIndex_;
    /// In hand-out order; removal searches it.
    std::list<engine::Ref<engine::GameObject>> activePool;
    engine::Ref<engine::Transform> container;
    /// Not saved with the asset: cleared at every load.
    bool initialized = false;
};

} // namespace Sorvane::ObjectPooling
