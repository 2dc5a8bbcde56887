/*
 * Reuses instances of engine templates instead of creating one for each use. Waiting instances sit
 * in one first-in, first-out queue per template in waitPool, with waitIndex_ giving each queue's
 * position, while activePool lists those in use. Spawn takes from the queue and makes an instance
 * when it is empty; DeSpawn finds the way back through the PooledObjectId mark. Initialize must
 * run first, because DeSpawn parents waiting objects under the container created there.
 */
#include "framework/object_pooling/Pools.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "framework/core/IEntity.h"
#include "framework/debug_utils/Sorvaner.h"
#include "framework/object_pooling/PooledObjectId.h"

namespace Sorvane::ObjectPooling {

using DebugUtils::Sorvaner;

void Pools::Initialize() {
    if (initialized) {
        return;
    }
    initialized = true;
    waitPool.clear();
    waitIndex_.clear();
    activePool.clear();
    engine::GameObject& go = engine::GameObject::Create("Pool");
    container = go.GetTransform();
    engine::KeepAlive(go);
    PreSpawn();
}

void Pools::PreSpawn() {
    for (const PoolData& data : poolDatas) {
        for (int32_t i = 0; i < data.preSpawn; ++i) {
            SpawnNew(data.prefab);
        }
    }
}

// A new instance goes through the whole give-back step, so it waits in the same state as a returned one.
void Pools::SpawnNew(const engine::Template* prefab) {
    if (!prefab) {
        throw engine::ArgumentException("The Object you want to instantiate is null.");
    }
    engine::GameObject& obj = engine::Instantiate(*prefab);
    obj.AddComponent<PooledObjectId>().prefab = prefab;
    // Both the mark and this entry must exist before the give-back, since DeSpawn refuses an
    // object that lacks either.
    activePool.emplace_back(obj);
    DeSpawn(obj, false);
}

engine::GameObject& Pools::Spawn(const engine::Template* prefab, engine::Transform* parent, bool initialize) {
    if (!prefab) {
        throw engine::ArgumentNullException("Value cannot be null. (Parameter 'prefab')");
    }
    Queue* queue = &GetOrAddQueue_(prefab);
    if (queue->empty()) {
        SpawnNew(prefab);
        queue = &GetOrAddQueue_(prefab); // the give-back may have moved the queues
    }
    if (queue->empty()) {
        throw engine::InvalidOperationException("The new instance of " + prefab->Name() + " did not reach its queue");
    }
    engine::Ref<engine::GameObject> ref = queue->front();
    queue->pop_front();
    engine::GameObject& obj = *ref;
    obj.GetTransform().SetParent(parent, true);
    if (!parent) {
        // Out of the container's kept-alive scene, so the instance goes with the scene it is used in.
        engine::Engine::Current().MoveToActiveScene(obj);
    }
    obj.SetActive(true);
    if (initialize) {
        Initialize(obj);
    }
    // The object counts as active only from here, so a DeSpawn called from its entities'
    // Initialize is refused.
    activePool.push_back(ref);
    return obj;
}

void Pools::DeSpawn(engine::GameObject& obj, bool destroy) {
    auto* id = obj.GetComponent<PooledObjectId>();
    if (!id) {
        Sorvaner::LogError(obj.Name() + " is not a pooled object!");
        return;
    }
    const engine::Template* prefab = id->prefab;
    engine::Ref<engine::GameObject> ref(obj);
    auto active = std::find(activePool.begin(), activePool.end(), ref);
    if (active == activePool.end()) {
        Sorvaner::LogError(obj.Name() + " is not in active pool!");
        return;
    }
    // Removed before CleanUp runs, so an entity that gives the same object back from there is
    // stopped by the check above instead of recursing.
    activePool.erase(active);
    const Queue& queue = GetOrAddQueue_(prefab);
    if (std::find(queue.begin(), queue.end(), ref) != queue.end()) {
        Sorvaner::LogError(obj.Name() + " is already pooled!");
        return;
    }
    // Runs ahead of the destroy branch, so entities are cleaned up whether the object is destroyed
    // or kept.
    CleanUp(obj);
    if (destroy) {
        engine::Destroy(obj);
        return;
    }
    obj.SetActive(false);
    obj.GetTransform().SetParent(&*container, true);
    // Looked up again: the entities' CleanUp may have used the pool and moved the queues.
    GetOrAddQueue_(prefab).push_back(ref);
}

void Pools::DespawnAll() {
    // A copy: every give-back removes its entry from the list being walked.
    const std::vector<engine::Ref<engine::GameObject>> active(activePool.begin(), activePool.end());
    // Objects spawned during this walk are not in the copy and stay active.
    for (const auto& ref : active) {
        if (engine::GameObject* obj = ref.Get()) {
            DeSpawn(*obj, false);
        }
    }
}

// Destroys waiting instances only. Active ones stay usable, and giving one back later starts a new
// queue for its template; call DespawnAll first to include them.
void Pools::DestroyAll() {
    std::vector<engine::Ref<engine::GameObject>> waiting;
    for (const auto& [prefab, queue] : waitPool) {
        waiting.insert(waiting.end(), queue.begin(), queue.end());
    }
    for (const auto& ref : waiting) {
        if (engine::GameObject* obj = ref.Get()) {
            engine::Destroy(*obj);
        }
    }
    waitPool.clear();
    waitIndex_.clear();
}

const Pools::Queue* Pools::FindQueue(const engine::Template* prefab) const {
    auto it = waitIndex_.find(prefab);
    // Do not hold this pointer across a call that may add a template, as that can move the queues.
    return it == waitIndex_.end() ? nullptr : &waitPool[it->second].second;
}

Pools::Queue& Pools::GetOrAddQueue_(const engine::Template* prefab) {
    // The current size is the position the new queue is about to take: with two queues present, a
    // new template maps to 2. For a known template the size is ignored. This is why waitPool and
    // waitIndex_ are always cleared together.
    auto [it, added] = waitIndex_.try_emplace(prefab, waitPool.size());
    if (added) {
        waitPool.emplace_back(prefab, Queue{});
    }
    return waitPool[it->second].second;
}

void Pools::CleanUp(engine::GameObject& obj) {
    for (Core::IEntity* entity : obj.GetComponentsInChildren<Core::IEntity>(true)) {
        entity->CleanUp();
    }
}

void Pools::Initialize(engine::GameObject& obj) {
    for (Core::IEntity* entity : obj.GetComponentsInChildren<Core::IEntity>(true)) {
        entity->Initialize();
    }
}

} // namespace Sorvane::ObjectPooling
