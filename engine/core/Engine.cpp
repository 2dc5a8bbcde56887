/*
 * Advances the game world frame by frame: Step walks a fixed sequence of phases that handle scene
 * loads, behaviour callbacks, routines, delayed calls and queued destruction. Scenes own root
 * objects, and ids with a generation tell whether a raw pointer may still be used. Activity
 * changes pass through RefreshActivation and SyncBehaviour, which raise the life-cycle callbacks
 * and feed the sorted phase lists. Destroyed objects get their callbacks, have their ids retired
 * and then wait in graveyard_ until CollectGarbage frees them, since callbacks still on the stack
 * may belong to them.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WriteQueue.h"

namespace engine {

Engine* Engine::current_ = nullptr;

// One started coroutine. Records are held by pointer in routines_, so a reference to one survives
// the list growing while the routine runs. Stopping or finishing just sets a flag; CollectGarbage
// later destroys the handle and the record.
struct Engine::RoutineRecord {
    uint64_t id;
    Behaviour* owner;
    // Checked before a resume, because owner may point at a destroyed behaviour.
    ObjectId ownerId;
    Routine::Handle handle;
    bool stopped = false;
    bool done = false;
    // True while the coroutine is on the call stack. It keeps the routine from being resumed
    // inside itself and keeps CollectGarbage from destroying a coroutine that is not suspended.
    bool running = false;
};

namespace {
// Lower execution order first, then earlier creation: order -10 comes before order 0, and of two
// behaviours with order 0 the one with the lower sequence number wins. PhaseList sorts by the same
// pair, so one-off callbacks and per-frame callbacks agree on order.
bool ByOrder(const Behaviour* a, const Behaviour* b) {
    return a->ExecutionOrder() != b->ExecutionOrder() ? a->ExecutionOrder() < b->ExecutionOrder()
                                                      : a->Sequence() < b->Sequence();
}
} // namespace

Engine::Engine() : Engine(Options{}) {}

// Each object stores its own scene pointer, so moving a root means rewriting the whole tree.
// Activity is not touched here; callers follow up with RefreshActivation, which reads the new
// scene's loaded_ flag.
void Engine::SetSceneOfTree(GameObject& root, Scene* scene) {
    root.scene_ = scene;
    for (auto& child : root.children_) {
        SetSceneOfTree(*child, scene);
    }
}

// Engines nest: the one that was current is remembered and put back by the destructor. current_ is
// set before anything is created, so code run by the rest of the constructor already finds this
// engine.
Engine::Engine(Options options) : previous_(current_), options_(std::move(options)) {
    current_ = this;
    slots_.push_back({}); // slot 0 is never used, so a zero id is none
    random_ = std::make_unique<Random>(options_.seed);
    appInfo_ = std::make_unique<AppInfo>();
    if (!options_.dataDirectory.empty()) {
        appInfo_->SetPersistentDataPath(options_.dataDirectory);
    }
    // Unlike the two scenes below, this one is not marked loaded, so RefreshActivation treats its
    // roots as inactive. Instantiate relies on that to build a tree without callbacks firing
    // halfway.
    stagingScene_ = &AddScene("__staging");
    keepAliveScene_ = &AddScene("DontDestroyOnLoad");
    keepAliveScene_->loaded_ = true;
    keepAliveScene_->keepAlive_ = true;
    activeScene_ = &AddScene("Untitled");
    activeScene_->loaded_ = true;
}

Engine::~Engine() {
    TearDown();
    // Later services may use earlier ones: release in reverse order of creation.
    while (!services_.empty()) {
        services_.pop_back();
    }
    // No preference flush here: ending the engine without Quit is what a killed process does. What was
    // submitted to the writer is written, as it was when saves wrote on the spot.
    if (writes_) {
        writes_->Drain();
    }
    // The preference store was given a pointer to the write queue in Prefs(), so it goes while
    // writes_ still exists.
    prefs_.reset();
    assets_.clear();
    looseAssets_.clear();
    templates_.clear();
    scenes_.clear();
    // Restored last, so destructors run by the lines above still see this engine as the current
    // one.
    current_ = previous_;
}

Engine& Engine::Current() {
    if (!current_) {
        throw InvalidOperationException("No engine is running");
    }
    return *current_;
}

// --- Registry ---------------------------------------------------------------------------------

ObjectId Engine::RegisterObject(Object* object) {
    MarkVisualChange();
    uint32_t index;
    // Freed slots are reused, last freed first. The generation in the returned id is what
    // separates the new object from earlier holders of the same slot.
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

// Expects one call per registration, since the slot goes back on the free list here. The
// generation normally moved on when the object was retired: id {5, 3} then finds slot 5 at
// generation 4, leaves it, and the next object there gets {5, 4}.
void Engine::UnregisterObject(ObjectId id) {
    MarkVisualChange();
    if (id.index == 0 || id.index >= slots_.size()) {
        return;
    }
    Slot& s = slots_[id.index];
    if (s.generation == id.generation) {
        // Freed without a destruction first (engine teardown): retire the id now.
        if (++s.generation == 0) {
            s.generation = 1;
        }
    }
    s.object = nullptr;
    freeSlots_.push_back(id.index);
}

// --- Scenes -----------------------------------------------------------------------------------

Scene& Engine::AddScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    return *scenes_.back();
}

// The innermost build target wins. Inside a template builder that is the staging scene, and during
// a scene switch it is the incoming scene; with no build under way, new roots go to the active
// scene.
Scene& Engine::RootTargetScene() const { return buildTargets_.empty() ? *activeScene_ : *buildTargets_.back(); }

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) {
        if (s->loaded_) {
            out.push_back(s.get());
        }
    }
    return out;
}

void Engine::RegisterScene(std::string name, std::function<void()> builder) {
    sceneBuilders_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const { return sceneBuilders_.find(name) != sceneBuilders_.end(); }

// Just queues the request. The switch happens in a later ApplySceneLoads, so the caller's objects
// stay as they are for now. An unregistered name is logged and dropped.
void Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return;
    }
    pendingLoads_.push_back({std::string(name), nullptr});
}

std::shared_ptr<SceneLoadOperation> Engine::LoadSceneAsync(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        // Callers have to expect null for a name that was not registered.
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->scene_ = std::string(name);
    pendingLoads_.push_back({std::string(name), op});
    return op;
}

// Handles the front of the queue and activates at most one scene per call. Later requests wait
// behind it, including behind an asynchronous load that has not been allowed to activate.
void Engine::ApplySceneLoads() {
    // Cancelled loads leave first, wherever they stand, so that a cancelled one at the front
    // cannot hold up the rest. Loads without an operation cannot be cancelled.
    std::erase_if(pendingLoads_, [](const PendingLoad& p) { return p.operation && p.operation->cancelled_; });
    if (pendingLoads_.empty()) {
        return;
    }
    PendingLoad& head = pendingLoads_.front();
    if (head.operation) {
        SceneLoadOperation& op = *head.operation;
        if (op.progress_ < 0.9f) {
            // Loading in the background: progress climbs to 0.9 and waits there for activation.
            ++op.framesLoaded_;
            int frames = std::max(1, options_.sceneLoadFrames);
            // With sceneLoadFrames at 2, the first two calls give 0.45 and 0.9. Activation comes
            // in a later call at the earliest, because this branch returns even when 0.9 has just
            // been reached.
            op.progress_ = std::min(0.9f, 0.9f * static_cast<float>(op.framesLoaded_) / static_cast<float>(frames));
            return;
        }
        if (!op.allowActivation_) {
            return;
        }
    }
    // Taken off the queue before activation: the scene's callbacks may request another load, and
    // growing pendingLoads_ would invalidate head.
    PendingLoad load = std::move(head);
    pendingLoads_.erase(pendingLoads_.begin());
    ActivateScene(load.scene);
    if (load.operation) {
        load.operation->progress_ = 1.0f;
        load.operation->done_ = true;
    }
}

// Replaces every loaded scene except the keep-alive one. The steps are ordered: mark the old
// scenes unloaded, destroy their trees with new roots redirected to the incoming scene, retire the
// old scenes, run the builder, then mark the new scene loaded and activate its roots together.
void Engine::ActivateScene(const std::string& name) {
    auto builder = sceneBuilders_.find(name);
    if (builder == sceneBuilders_.end()) {
        return;
    }
    // Every object of the replaced scenes is disabled and destroyed before the new scene is made.
    std::vector<GameObject*> roots;
    std::vector<Scene*> replaced;
    for (auto& s : scenes_) {
        if (s->loaded_ && !s->keepAlive_) {
            replaced.push_back(s.get());
            for (auto& r : s->roots_) {
                roots.push_back(r.get());
            }
        }
    }
    for (Scene* s : replaced) {
        s->loaded_ = false;
    }
    // Objects made by the old scene's disable and destroy callbacks belong to the incoming scene: they
    // wait there, inactive, and run their whole life cycle when it activates.
    Scene& scene = AddScene(name);
    buildTargets_.push_back(&scene);
    DestroyTrees(roots);
    activeScene_ = &scene;
    for (auto it = scenes_.begin(); it != scenes_.end();) {
        if (std::find(replaced.begin(), replaced.end(), it->get()) != replaced.end()) {
            // Old scenes are set aside rather than freed, because their destroyed objects still
            // point at them through scene_ until CollectGarbage runs.
            deadScenes_.push_back(std::move(*it));
            it = scenes_.erase(it);
        } else {
            ++it;
        }
    }

    Guarded([&] { builder->second(); });
    buildTargets_.pop_back();
    // The roots stay inactive until this flag is set, so creation callbacks see a fully built
    // scene. They are refreshed in one call so that execution order holds across the whole scene
    // and not just within one tree.
    scene.loaded_ = true;
    std::vector<GameObject*> newRoots;
    for (auto& r : scene.roots_) {
        newRoots.push_back(r.get());
    }
    RefreshActivation(newRoots);
}

// Scenes own root objects, so a child is kept by moving its whole tree. Calling it again for a
// tree that is already kept does nothing.
void Engine::KeepAlive(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) {
        root = root->parent_;
    }
    Scene* from = root->scene_;
    if (!from || from == keepAliveScene_) {
        return;
    }
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& p) { return p.get() == root; });
    if (it == from->roots_.end()) {
        return;
    }
    keepAliveScene_->roots_.push_back(std::move(*it));
    from->roots_.erase(it);
    SetSceneOfTree(*root, keepAliveScene_);
    // The keep-alive scene counts as loaded, so a tree taken from a scene still being built
    // becomes active here.
    RefreshActivation(*root);
}

void Engine::MoveToActiveScene(GameObject& object) {
    if (object.parent_) {
        throw ArgumentException("Only root objects can be moved to another scene");
    }
    Scene* from = object.scene_;
    if (from == activeScene_) {
        return;
    }
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](auto& p) { return p.get() == &object; });
    activeScene_->roots_.push_back(std::move(*it));
    from->roots_.erase(it);
    SetSceneOfTree(object, activeScene_);
    RefreshActivation(object);
}

// --- Templates --------------------------------------------------------------------------------

Template& Engine::RegisterTemplate(std::string name, std::function<GameObject&()> builder) {
    // The name is copied here because it is moved into the map key two lines down. Registering the
    // same name again replaces the earlier Template, and references to that one end with it.
    auto t = std::make_unique<Template>(name, std::move(builder));
    Template& ref = *t;
    templates_[std::move(name)] = std::move(t);
    return ref;
}

Template* Engine::FindTemplate(std::string_view name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

// Runs the builder in the staging scene, detaches the finished root from wherever the builder left
// it, hands ownership to the parent or target scene, and then activates the tree in one go.
// Creation and enable callbacks for an active destination therefore run before this returns.
GameObject& Engine::Instantiate(const Template& source, Transform* parent) {
    // Build inside the staging scene, where nothing is active, then place and activate the whole tree.
    buildTargets_.push_back(stagingScene_);
    GameObject* root = nullptr;
    try {
        root = &source.builder_();
    } catch (...) {
        // The build target must come off on failure too, or later roots would keep landing in the
        // staging scene.
        buildTargets_.pop_back();
        throw;
    }
    buildTargets_.pop_back();
    root->SetName(source.Name() + "(Clone)");

    // The builder may return an object that already has a parent, so the owning list is either
    // that parent's children or the scene's roots.
    auto& from = root->parent_ ? root->parent_->children_ : root->scene_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == root; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    root->parent_ = nullptr;
    Transform* target = parent;
    // Read after the staging target was popped. For a clone made inside another template's
    // builder, the target is again the staging scene, so the inner clone stays inactive while the
    // outer one is being built.
    Scene* scene = target ? target->GetGameObject().scene_ : &RootTargetScene();
    SetSceneOfTree(*root, scene);
    if (target) {
        root->parent_ = &target->GetGameObject();
        target->GetGameObject().children_.push_back(std::move(owned));
    } else {
        scene->roots_.push_back(std::move(owned));
    }
    RefreshActivation(*root);
    return *root;
}

void Engine::ReloadAsset(Asset& asset) {
    Guarded([&] { asset.OnAfterLoad(); });
}

// --- Activation -------------------------------------------------------------------------------

void Engine::RefreshActivation(GameObject& root) {
    std::vector<GameObject*> roots{&root};
    RefreshActivation(roots);
}

// Works in two passes. The walk first updates activity flags across all the trees, then the
// affected behaviours are synced in execution order, so a callback sees the final state of the
// whole hierarchy and not a half-updated one.
void Engine::RefreshActivation(const std::vector<GameObject*>& roots) {
    std::vector<std::pair<Behaviour*, ObjectId>> changed;
    struct Walk {
        Engine& engine;
        std::vector<std::pair<Behaviour*, ObjectId>>& changed;
        void Visit(GameObject& g, bool parentActive) {
            bool now = parentActive && g.activeSelf_ && !g.destroying_;
            bool was = g.activeInHierarchy_;
            // When an object's own activity is unchanged, its whole subtree is skipped. A child
            // whose own setting changed must therefore be passed in as a root itself.
            if (now == was) {
                return;
            }
            g.activeInHierarchy_ = now;
            g.transform_->OnHierarchyChanged();
            for (auto& c : g.components_) {
                if (c->isBehaviour_) {
                    auto* b = static_cast<Behaviour*>(c.get());
                    if (!now) {
                        // Deactivating an object ends the routines of its components.
                        engine.StopRoutines(*b);
                    }
                    // The id is stored beside the pointer because an earlier callback in the
                    // second pass may destroy this behaviour.
                    changed.emplace_back(b, b->Id());
                }
            }
            for (auto& child : g.children_) {
                Visit(*child, now);
            }
        }
    } walk{*this, changed};
    for (GameObject* g : roots) {
        // A root has no parent to ask, so its scene's loaded_ flag stands in. Clearing that flag
        // is how a scene switch and TearDown make whole trees inactive.
        bool parentActive = g->parent_ ? g->parent_->activeInHierarchy_ : (g->scene_ && g->scene_->loaded_);
        walk.Visit(*g, parentActive);
    }
    std::stable_sort(changed.begin(), changed.end(),
                     [](const auto& a, const auto& b) { return ByOrder(a.first, b.first); });
    for (auto& [b, id] : changed) {
        if (IsObjectAlive(id)) {
            SyncBehaviour(*b);
        }
    }
}

// Compares what a behaviour should be with what it is and raises the callbacks that close the gap.
// Calling it with nothing changed does nothing. Creation depends on the object being active and
// not on enabled_, so a disabled behaviour on an active object is still created.
void Engine::SyncBehaviour(Behaviour& b) {
    if (!IsObjectAlive(b.Id())) {
        return;
    }
    GameObject& go = *b.gameObject_;
    if (go.activeInHierarchy_ && !b.created_ && !b.destroying_) {
        b.created_ = true;
        Guarded([&b] { b.OnCreate(); });
        if (!IsObjectAlive(b.Id())) {
            return; // destroyed inside its creation callback: no enable callback
        }
    }
    // Worked out after OnCreate, since that callback may have disabled the behaviour or
    // deactivated its object.
    bool shouldBeOn = b.created_ && b.enabled_ && go.activeInHierarchy_ && !b.destroying_;
    if (shouldBeOn && !b.on_) {
        // Set before the callback, so a nested sync from inside OnEnable compares against the new
        // state and does not enable twice.
        b.on_ = true;
        if (!b.started_) {
            // A behaviour that has not started gets no per-frame callbacks yet; RunStarts adds it
            // to the lists. Toggling it before then can queue it twice, which RunStarts handles by
            // checking started_.
            pendingStart_.emplace_back(&b, b.Id());
        } else {
            AddToLists(b);
        }
        Guarded([&b] { b.OnEnable(); });
    } else if (!shouldBeOn && b.on_) {
        b.on_ = false;
        RemoveFromLists(b);
        Guarded([&b] { b.OnDisable(); });
    }
}

void Engine::AddToLists(Behaviour& b) {
    if (b.inLists_) {
        return;
    }
    b.inLists_ = true;
    if (b.phases_ & detail::kUpdate) {
        update_.Add(b);
    }
    if (b.phases_ & detail::kLateUpdate) {
        lateUpdate_.Add(b);
    }
    if (b.phases_ & detail::kFixedUpdate) {
        fixedUpdate_.Add(b);
    }
}

void Engine::RemoveFromLists(Behaviour& b) {
    if (!b.inLists_) {
        return;
    }
    b.inLists_ = false;
    if (b.phases_ & detail::kUpdate) {
        update_.Remove(b);
    }
    if (b.phases_ & detail::kLateUpdate) {
        lateUpdate_.Remove(b);
    }
    if (b.phases_ & detail::kFixedUpdate) {
        fixedUpdate_.Remove(b);
    }
}

// Keeps entries_ sorted by order, then sequence. Remove finds its entry by binary search, so it
// depends on this.
void Engine::PhaseList::InsertSorted(const PhaseEntry& e) {
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), e, [](const PhaseEntry& a, const PhaseEntry& b) {
        return a.order != b.order ? a.order < b.order : a.seq < b.seq;
    });
    entries_.insert(pos, e);
}

void Engine::PhaseList::Add(Behaviour& b) {
    PhaseEntry e{&b, b.ExecutionOrder(), b.Sequence()};
    // Inserting during a walk would shift entries under the index, so the entry waits and gets its
    // first call in the next walk.
    if (iterating_ > 0) {
        pending_.push_back(e);
    } else {
        InsertSorted(e);
    }
}

// Looks in pending_ first: a behaviour removed and added again during one walk has a hole in
// entries_ and its live entry in pending_.
void Engine::PhaseList::Remove(Behaviour& b) {
    auto pending = std::find_if(pending_.begin(), pending_.end(), [&](const PhaseEntry& e) { return e.behaviour == &b; });
    if (pending != pending_.end()) {
        pending_.erase(pending);
        return;
    }
    PhaseEntry key{&b, b.ExecutionOrder(), b.Sequence()};
    auto pos = std::lower_bound(entries_.begin(), entries_.end(), key, [](const PhaseEntry& a, const PhaseEntry& k) {
        return a.order != k.order ? a.order < k.order : a.seq < k.seq;
    });
    if (pos == entries_.end() || pos->behaviour != &b) {
        return;
    }
    if (iterating_ > 0) {
        // Blanked in place so that the running walk keeps its positions. The order and sequence
        // stay in the entry, so binary search still works across the hole.
        pos->behaviour = nullptr;
        holes_ = true;
    } else {
        entries_.erase(pos);
    }
}

// Walks by index over a list whose size stays fixed during the walk, as additions wait and
// removals leave holes. A behaviour removed before its turn is skipped. Walks may nest; the
// outermost one closes the holes and then merges the pending entries.
template <class Fn> void Engine::PhaseList::ForEach(Fn&& fn) {
    ++iterating_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        if (Behaviour* b = entries_[i].behaviour) {
            fn(b);
        }
    }
    if (--iterating_ == 0) {
        if (holes_) {
            entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                          [](const PhaseEntry& e) { return e.behaviour == nullptr; }),
                           entries_.end());
            holes_ = false;
        }
        for (const PhaseEntry& e : pending_) {
            InsertSorted(e);
        }
        pending_.clear();
    }
}

// --- Destruction ------------------------------------------------------------------------------

void Engine::Destroy(Object* object) {
    if (!object || !object->IsAlive()) {
        return;
    }
    destroyQueue_.push_back(object->Id());
}

// Runs the disable and destroy callbacks before returning, but the memory remains until
// CollectGarbage, so an object may destroy itself from its own callback.
void Engine::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) {
        return;
    }
    DestroyNow(*object);
}

void Engine::FlushDestroyQueue() {
    // Destroy callbacks may queue more objects. Swapping the batch out keeps the loop off a
    // growing vector, and repeating until the queue is empty destroys those objects in the same
    // flush.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(destroyQueue_);
        for (ObjectId id : batch) {
            if (IsObjectAlive(id)) {
                DestroyNow(*slots_[id.index].object);
            }
        }
    }
}

void Engine::DestroyNow(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyTrees({go});
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*c);
    } else {
        Log::Warning("Destroying assets is not supported: " + object.Name());
    }
}

// Ends the id's validity while the object still exists in memory. The comparison makes a second
// call harmless, and the generation skips 0 when it wraps.
void Engine::Retire(const Object& object) {
    Slot& s = slots_[object.Id().index];
    if (s.generation == object.Id().generation) {
        if (++s.generation == 0) {
            s.generation = 1;
        }
    }
}

// Marks all objects as dying, runs disable callbacks, runs destroy callbacks, retires the ids and
// finally moves the roots to graveyard_. Ids are retired after the last callback, so dying objects
// can still reach one another during OnDestroy. Roots that are dead or already being destroyed are
// left out.
void Engine::DestroyTrees(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> all;
    struct Collect {
        static void Walk(GameObject& g, std::vector<GameObject*>& out) {
            out.push_back(&g);
            for (auto& c : g.children_) {
                Walk(*c, out);
            }
        }
    };
    std::vector<GameObject*> live;
    for (GameObject* r : roots) {
        if (!r->destroying_ && IsObjectAlive(r->Id())) {
            live.push_back(r);
            Collect::Walk(*r, all);
        }
    }
    if (live.empty()) {
        return;
    }
    for (GameObject* g : all) {
        g->destroying_ = true;
    }
    // Disable callbacks first (by execution order), then destroy callbacks in hierarchy order.
    RefreshActivation(live);
    for (GameObject* g : all) {
        for (auto& c : g->components_) {
            if (c->isBehaviour_) {
                auto* b = static_cast<Behaviour*>(c.get());
                // A behaviour whose object was never active had no OnCreate, so it gets no
                // OnDestroy either.
                if (b->created_ && !b->destroying_) {
                    b->destroying_ = true;
                    Guarded([b] { b->OnDestroy(); });
                }
            }
        }
    }
    // Objects made under the dying trees by their own callbacks go with them; they never became active.
    std::vector<GameObject*> now;
    // Walked a second time because the callbacks above may have added children since the first
    // walk.
    for (GameObject* r : live) {
        Collect::Walk(*r, now);
    }
    for (GameObject* g : now) {
        if (!g->destroying_) {
            g->destroying_ = true;
            all.push_back(g);
            Log::Warning("'" + g->Name() + "' was made under '" + (g->parent_ ? g->parent_->Name() : std::string()) +
                         "' while it was being destroyed, and is destroyed with it");
        }
    }
    for (GameObject* g : all) {
        for (auto& c : g->components_) {
            c->destroying_ = true;
            if (c->isBehaviour_) {
                auto* b = static_cast<Behaviour*>(c.get());
                StopRoutines(*b);
                CancelInvokes(*b, {}, true);
                RemoveFromLists(*b);
            }
            Retire(*c);
        }
        Retire(*g);
    }
    for (GameObject* r : live) {
        auto& from = r->parent_ ? r->parent_->children_ : r->scene_->roots_;
        auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == r; });
        if (it != from.end()) {
            graveyard_.push_back(std::move(*it));
            from.erase(it);
        }
    }
}

void Engine::DestroyComponentNow(Component& c) {
    if (dynamic_cast<Transform*>(&c)) {
        Log::Error("Can't destroy the transform of '" + c.GetGameObject().Name() + "'");
        return;
    }
    if (c.destroying_) {
        return;
    }
    if (c.isBehaviour_) {
        auto& b = static_cast<Behaviour&>(c);
        // Set before the sync: it forces the behaviour off, blocks a late OnCreate, and makes a
        // nested destroy of the same component return early.
        b.destroying_ = true;
        SyncBehaviour(b); // runs the disable callback when it was on
        if (b.created_) {
            Guarded([&b] { b.OnDestroy(); });
        }
        StopRoutines(b);
        CancelInvokes(b, {}, true);
        RemoveFromLists(b);
    }
    c.destroying_ = true;
    Retire(c);
    GameObject& owner = *c.gameObject_;
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        graveyard_.push_back(std::move(*it));
        list.erase(it);
    }
    if (!owner.destroying_) {
        owner.transform_->OnComponentsChanged();
    }
}

// Frees what the frame retired. Coroutines go before the objects that own them, and a routine that
// is still running stays for a later pass.
void Engine::CollectGarbage() {
    for (auto it = routines_.begin(); it != routines_.end();) {
        RoutineRecord& r = **it;
        if ((r.done || r.stopped) && !r.running) {
            r.handle.destroy();
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
    // Dead entries must be gone before graveyard_ is cleared, because RunStarts sorts its batch
    // through the raw pointers before it checks the ids.
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [this](const auto& p) { return !IsObjectAlive(p.second); }),
                        pendingStart_.end());
    graveyard_.clear();
    // Cleared after graveyard_, as the objects there still hold pointers to these scenes.
    deadScenes_.clear();
}

// Runs once, from Quit or the destructor. All scenes are unloaded, the staging and keep-alive ones
// included, so every tree gets its disable and destroy callbacks in one pass. Afterwards Step does
// nothing.
void Engine::TearDown() {
    if (tornDown_) {
        return;
    }
    tornDown_ = true;
    std::vector<GameObject*> roots;
    for (auto& s : scenes_) {
        s->loaded_ = false;
        for (auto& r : s->roots_) {
            roots.push_back(r.get());
        }
    }
    DestroyTrees(roots);
    for (auto& r : routines_) {
        r->stopped = true;
    }
    invokes_.clear();
    CollectGarbage();
}

// --- Routines ---------------------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Behaviour& owner, Routine routine) {
    if (!owner.gameObject_ || !owner.gameObject_->activeInHierarchy_) {
        throw InvalidOperationException("Routine couldn't be started because the game object '" +
                                        (owner.gameObject_ ? owner.gameObject_->Name() : std::string()) +
                                        "' is inactive");
    }
    Routine::Handle h = routine.Release();
    if (!h) {
        return {};
    }
    auto record = std::make_unique<RoutineRecord>();
    record->id = ++nextRoutineId_;
    record->owner = &owner;
    record->ownerId = owner.Id();
    record->handle = h;
    h.promise().id = record->id;
    h.promise().owner = &owner;
    RoutineRecord& r = *record;
    routines_.push_back(std::move(record));
    // The routine runs to its first wait before this method returns, so the handle may already
    // belong to a finished routine. The record outlives that, which is why r.id can still be read.
    ResumeRoutine(r);
    return {r.id};
}

void Engine::ResumeRoutine(RoutineRecord& r) {
    r.running = true;
    // Cleared so that a wait from the previous suspension does not linger if the coroutine
    // suspends without setting a new one.
    r.handle.promise().wait = WaitKind::None;
    r.handle.resume();
    r.running = false;
    if (r.handle.done()) {
        r.done = true;
        // A parent goes on in the routine phase of the frame its child ends in, however deep the nesting;
        // a child that ends in another phase wakes its parent in the next routine phase.
        if (phase_ == FramePhase::Routines) {
            ResumeWaitersOf(r.id);
        }
    }
}

void Engine::ResumeWaitersOf(uint64_t finished) {
    // The bound is read afresh on each turn, since resumed routines may start others. A waiter
    // that finishes here wakes its own waiters through ResumeRoutine, so a chain of nested
    // routines unwinds in one frame.
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineRecord& w = *routines_[i];
        if (w.stopped || w.done || w.running || w.handle.promise().wait != WaitKind::Routine ||
            w.handle.promise().waitFor != finished) {
            continue;
        }
        if (!IsObjectAlive(w.ownerId)) {
            w.stopped = true;
            continue;
        }
        ResumeRoutine(w);
    }
}

// Just marks the record. A routine that stops itself runs on to its next wait and is not resumed
// after that. A parent waiting for a stopped routine goes on in the next routine phase.
void Engine::StopRoutine(RoutineHandle handle) {
    for (auto& r : routines_) {
        if (r->id == handle.id) {
            r->stopped = true;
            return;
        }
    }
}

void Engine::StopRoutines(const Behaviour& owner) {
    for (auto& r : routines_) {
        if (r->owner == &owner && r->ownerId == owner.Id()) {
            r->stopped = true;
        }
    }
}

bool Engine::IsRoutineRunning(uint64_t id) const {
    for (auto& r : routines_) {
        if (r->id == id) {
            return !r->done && !r->stopped;
        }
    }
    // An id whose record was already collected counts as finished, so a parent waiting on it is
    // not stuck.
    return false;
}

// Called twice a frame: in the routine phase with false, and after rendering with true for
// end-of-frame waits. Routines started during the pass are not visited, as they have already run
// to their first wait.
void Engine::RunRoutines(bool endOfFrame) {
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineRecord& r = *routines_[i];
        if (r.stopped || r.done || r.running) {
            continue;
        }
        if (!IsObjectAlive(r.ownerId)) {
            r.stopped = true;
            continue;
        }
        RoutinePromise& p = r.handle.promise();
        bool ready = false;
        switch (p.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            ready = !endOfFrame && frameCount_ > p.frame;
            break;
        case WaitKind::EndOfFrame:
            ready = endOfFrame && frameCount_ >= p.frame;
            break;
        case WaitKind::ScaledSeconds:
            // The small tolerance absorbs rounding in the summed clock. Ten steps of 0.1 add up to
            // 0.9999999999999999, and a wait until 1.0 should still end on the tenth. The frame
            // check keeps a zero-second wait from ending in the frame it began.
            ready = !endOfFrame && frameCount_ > p.frame && time_ + 1e-9 >= p.until;
            break;
        case WaitKind::RealSeconds:
            ready = !endOfFrame && frameCount_ > p.frame && unscaledTime_ + 1e-9 >= p.until;
            break;
        case WaitKind::Frames:
            ready = !endOfFrame && frameCount_ >= p.frame;
            break;
        case WaitKind::Until:
            if (!endOfFrame && frameCount_ > p.frame) {
                bool ok = Guarded([&] { ready = p.predicate(); });
                if (!ok) {
                    // A predicate that fails ends its routine, rather than failing again every
                    // frame.
                    r.stopped = true;
                    continue;
                }
            }
            break;
        case WaitKind::Routine:
            ready = !endOfFrame && !IsRoutineRunning(p.waitFor);
            break;
        }
        if (ready) {
            ResumeRoutine(r);
        }
    }
}

// --- Delayed calls ----------------------------------------------------------------------------

void Engine::ScheduleInvoke(Behaviour& owner, std::function<void()> fn, float delay, float repeat, std::string name) {
    // The current frame is stored with the call, so even a zero delay waits: scheduled during
    // frame 7, it runs in frame 8 at the earliest.
    invokes_.push_back({&owner, owner.Id(), std::move(fn), std::move(name), time_ + delay, repeat, frameCount_});
}

void Engine::CancelInvokes(const Behaviour& owner, std::string_view name, bool all) {
    for (auto& r : invokes_) {
        if (r.ownerId == owner.Id() && (all || r.name == name)) {
            // Marked and not erased, because RunInvokes may be walking the list by index. It
            // erases marked entries when its pass ends.
            r.cancelled = true;
        }
    }
}

bool Engine::HasInvoke(const Behaviour& owner, std::string_view name, bool all) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeRecord& r) {
        return !r.cancelled && r.ownerId == owner.Id() && (all || r.name == name);
    });
}

void Engine::RunInvokes() {
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled) {
            continue;
        }
        if (!IsObjectAlive(invokes_[i].ownerId)) {
            invokes_[i].cancelled = true;
            continue;
        }
        if (frameCount_ <= invokes_[i].frame || time_ + 1e-9 < invokes_[i].due) {
            continue;
        }
        // The function is copied or moved out first, since it may schedule more calls and make
        // invokes_ reallocate while it runs.
        std::function<void()> fn;
        if (invokes_[i].repeat > 0) {
            fn = invokes_[i].fn;
            // Advanced from the due time and not from the current time, so repeats do not drift.
            // At most one call happens per frame: with a repeat of 0.1 due at 1.0, a frame at 1.25
            // makes one call and leaves 1.1 as the next due time.
            invokes_[i].due += invokes_[i].repeat;
            invokes_[i].frame = frameCount_;
        } else {
            fn = std::move(invokes_[i].fn);
            invokes_[i].cancelled = true;
        }
        Guarded(fn);
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeRecord& r) { return r.cancelled; }),
                   invokes_.end());
}

// --- Frame loop -------------------------------------------------------------------------------

void Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) { hooks_.emplace_back(phase, std::move(hook)); }

void Engine::RunHooks(FramePhase phase) {
    for (size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].first == phase) {
            Guarded(hooks_[i].second);
        }
    }
}

void Engine::RunFixedSteps() {
    // Time beyond the runners' cap is dropped, so a long stall cannot make the steps spiral.
    fixedAccumulator_ += std::min(static_cast<double>(unscaledDeltaTime_), kMaxFrameTime) * timeScale_;
    // Leftover time carries over: with a fixed step of 0.02, a frame of 0.05 runs two steps and
    // keeps 0.01. A fixed step of zero runs none, where the loop would otherwise not end.
    while (fixedAccumulator_ + 1e-9 >= fixedDeltaTime_ && fixedDeltaTime_ > 0) {
        fixedAccumulator_ -= fixedDeltaTime_;
        fixedTime_ += fixedDeltaTime_;
        inFixed_ = true;
        fixedUpdate_.ForEach([](Behaviour* b) { Guarded([b] { b->OnFixedUpdate(); }); });
        // Fixed hooks run after each step, so a frame may run them several times or not at all.
        // Step therefore has no hook call of its own for this phase.
        RunHooks(FramePhase::Fixed);
        inFixed_ = false;
    }
}

// Repeats until nothing is pending, so behaviours enabled by an OnStart start in the same frame.
// They also get their first OnUpdate in that frame, but the fixed steps came earlier, so
// OnFixedUpdate waits for a later one.
void Engine::RunStarts() {
    while (!pendingStart_.empty()) {
        std::vector<std::pair<Behaviour*, ObjectId>> batch;
        batch.swap(pendingStart_);
        std::stable_sort(batch.begin(), batch.end(), [this](const auto& a, const auto& b) {
            return ByOrder(a.first, b.first);
        });
        for (auto& [b, id] : batch) {
            // An entry that is switched off is dropped; SyncBehaviour queues the behaviour again
            // when it is next enabled.
            if (!IsObjectAlive(id) || !b->on_ || b->started_) {
                continue;
            }
            // Set before OnStart, so that switching off and on inside it goes straight to the
            // phase lists and does not queue a second start.
            b->started_ = true;
            if (b->phases_ & detail::kStart) {
                Guarded([b = b] { b->OnStart(); }); // clang before 16 cannot capture a structured binding
            }
            if (IsObjectAlive(id) && b->on_) {
                AddToLists(*b);
            }
        }
    }
}

void Engine::Step() { Step(options_.frameTime); }

// Runs one frame of dt unscaled seconds. The phase order is a contract with game code: starts come
// before updates, routines and delayed calls before late updates, and queued destruction before
// rendering.
void Engine::Step(double dt) {
    if (tornDown_) {
        return;
    }
    ++frameCount_;
    unscaledDeltaTime_ = static_cast<float>(dt);
    double scaled = dt * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled; // the clock stays in double so that waits do not drift
    unscaledTime_ += dt;
    input_.BeginFrame();

    EnterPhase(FramePhase::SceneActivation);
    ApplySceneLoads();
    RunHooks(phase_);

    EnterPhase(FramePhase::Fixed);
    RunFixedSteps();

    EnterPhase(FramePhase::Start);
    RunStarts();
    RunHooks(phase_);

    EnterPhase(FramePhase::Update);
    update_.ForEach([](Behaviour* b) { Guarded([b] { b->OnUpdate(); }); });
    RunHooks(phase_);

    EnterPhase(FramePhase::Routines);
    RunRoutines(false);
    RunHooks(phase_);

    EnterPhase(FramePhase::DelayedCalls);
    RunInvokes();
    RunHooks(phase_);

    EnterPhase(FramePhase::Animations);
    RunHooks(phase_);

    EnterPhase(FramePhase::LateUpdate);
    lateUpdate_.ForEach([](Behaviour* b) { Guarded([b] { b->OnLateUpdate(); }); });
    RunHooks(phase_);

    EnterPhase(FramePhase::Destruction);
    FlushDestroyQueue();
    RunHooks(phase_);

    EnterPhase(FramePhase::Render);
    RunHooks(phase_);

    EnterPhase(FramePhase::EndOfFrame);
    RunRoutines(true);
    RunHooks(phase_);
    // A second flush picks up objects queued by render hooks, end-of-frame routines and their
    // hooks, so they do not last into the next frame.
    FlushDestroyQueue();

    EnterPhase(FramePhase::FrameEnd);
    input_.EndFrame();
    RunHooks(phase_);
    CollectGarbage();
    if (phaseTiming_) {
        // No phase follows to close this one, so its time is recorded here.
        phaseSeconds_[static_cast<size_t>(FramePhase::FrameEnd)] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - phaseStart_).count();
    }
}

void MarkVisualChange() {
    if (Engine* engine = Engine::TryCurrent()) {
        engine->MarkVisualChange();
    }
}

void Engine::EnterPhase(FramePhase phase) {
    if (phaseTiming_) {
        const auto now = std::chrono::steady_clock::now();
        if (phase == FramePhase::SceneActivation) {
            phaseSeconds_.fill(0);
        } else {
            // Charged to the phase being left, so this must come before phase_ is overwritten.
            phaseSeconds_[static_cast<size_t>(phase_)] = std::chrono::duration<double>(now - phaseStart_).count();
        }
        phaseStart_ = now;
    }
    phase_ = phase;
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Step();
    }
}

// Counts unscaled time, so timeScale_ does not affect how many frames run. The tolerance avoids an
// extra frame from rounding: one second at 0.1 per frame takes ten steps, not eleven. A positive
// frameTime is needed for the loop to finish.
void Engine::RunFor(double seconds) {
    double end = unscaledTime_ + seconds - 1e-9;
    while (unscaledTime_ < end && !tornDown_) {
        Step();
    }
}

void Engine::RunRealtime(const std::function<bool()>& keepRunning) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!tornDown_ && keepRunning()) {
        auto now = Clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        // A long stall counts as one frame of at most kMaxFrameTime; the remaining time is
        // dropped.
        Step(std::min(dt, kMaxFrameTime));
        int fps = targetFrameRate_ > 0 ? targetFrameRate_ : 60;
        // Measured from the start of the frame, so work counts towards it: at 60 frames per
        // second, 10 ms of work leaves about 6.7 ms of sleep, and an overrun leaves none.
        auto frameEnd = now + std::chrono::duration<double>(1.0 / fps);
        std::this_thread::sleep_until(frameEnd);
    }
}

// Takes a sorted snapshot of the behaviours on active objects in loaded scenes, then checks each
// again before its call, since earlier calls may destroy or disable later ones.
void Engine::ForEachBehaviour(const std::function<void(Behaviour&)>& fn) {
    std::vector<std::pair<Behaviour*, ObjectId>> all;
    for (Scene* s : LoadedScenes()) {
        for (auto& r : s->roots_) {
            for (Behaviour* b : r->GetComponentsInChildren<Behaviour>(false)) {
                all.emplace_back(b, b->Id());
            }
        }
    }
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return ByOrder(a.first, b.first); });
    for (auto& [b, id] : all) {
        if (IsObjectAlive(id) && b->on_) {
            fn(*b);
        }
    }
}

void Engine::SetApplicationPaused(bool paused) {
    ForEachBehaviour([paused](Behaviour& b) { Guarded([&] { b.OnApplicationPause(paused); }); });
    // Preferences write through the queue that is drained below, so they are flushed first.
    if (prefs_) {
        prefs_->Flush();
    }
    // A paused app may be killed without another word: everything saved so far must be on the disk.
    if (writes_) {
        writes_->Drain();
    }
}

void Engine::Quit() {
    if (quitting_) {
        return;
    }
    // Set before the callbacks, so a Quit from inside OnApplicationQuit returns at once.
    quitting_ = true;
    ForEachBehaviour([](Behaviour& b) { Guarded([&] { b.OnApplicationQuit(); }); });
    if (prefs_) {
        prefs_->Flush();
    }
    if (writes_) {
        writes_->Drain();
    }
    TearDown();
}

// Created on first use, along with the write queue it depends on. When the data directory cannot
// be made ready, the store is returned without having been opened, and later calls do not try
// again.
PreferenceStore& Engine::Prefs() {
    if (!prefs_) {
        prefs_ = std::make_unique<PreferenceStore>();
        prefs_->SetWriteQueue(&Writes());
        if (appInfo_->EnsurePersistentDataPath()) {
            prefs_->Open(appInfo_->PersistentDataPath());
        }
    }
    return *prefs_;
}

WriteQueue& Engine::Writes() {
    if (!writes_) {
        writes_ = std::make_unique<WriteQueue>();
    }
    return *writes_;
}

} // namespace engine
