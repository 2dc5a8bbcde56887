#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/base/Exception.h"
#include "engine/base/Log.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/VisualChange.h"

namespace engine {

class AppInfo;
class PreferenceStore;
class WriteQueue;
class Random;

/// Base of per-engine subsystems reached through Engine::GetService (animations, UI events, physics...).
class EngineService {
public:
    virtual ~EngineService() = default;
};

/// Frame phases, in the order one frame runs them.
enum class FramePhase : int32_t {
    SceneActivation = 0,
    Fixed = 1,
    Start = 2,
    Update = 3,
    Routines = 4,
    DelayedCalls = 5,
    Animations = 6,
    LateUpdate = 7,
    Destruction = 8,
    Render = 9,
    EndOfFrame = 10,
    FrameEnd = 11,
};
inline constexpr size_t kFramePhaseCount = 12;

/// The engine context: objects, scenes, the frame loop, time and the platform services.
/// One is current at a time; tests make a fresh one per test.
class Engine {
public:
    struct Options {
        uint64_t seed = 1;
        /// Frame time of the fixed-step runner, in seconds.
        double frameTime = 1.0 / 60.0;
        /// Persistent data directory; empty means the platform default.
        std::string dataDirectory;
        /// Frames an asynchronous scene load needs to reach 0.9.
        int sceneLoadFrames = 3;
    };

    Engine();
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent() { return current_; }

    /// The longest frame the real-time runners hand over after a stall, in seconds; the fixed steps cover a
    /// frame's scaled time up to it.
    static constexpr double kMaxFrameTime = 0.25;

    // --- Running -----------------------------------------------------------------------------
    /// Runs one frame of `dt` real seconds (the options' frame time when omitted).
    void Step();
    void Step(double dt);
    void RunFrames(int frames);
    /// Steps fixed frames until `seconds` of real time have passed.
    void RunFor(double seconds);
    /// Runs frames at the frame-rate target in real time until `keepRunning` answers false.
    void RunRealtime(const std::function<bool()>& keepRunning);
    /// Application quit callbacks, then every scene is torn down. Idempotent.
    void Quit();
    bool IsQuitting() const { return quitting_; }
    /// Application pause callbacks (true: going to the background).
    void SetApplicationPaused(bool paused);
    FramePhase CurrentPhase() const { return phase_; }
    /// Wall time each phase of the last frame took, in seconds, once phase timing is on (off by default).
    void SetPhaseTiming(bool on) { phaseTiming_ = on; }
    const std::array<double, kFramePhaseCount>& LastPhaseSeconds() const { return phaseSeconds_; }
    /// Rises whenever something drawn may have changed (see MarkVisualChange); equal values mean an equal picture.
    uint64_t VisualGeneration() const { return visualGeneration_; }
    void MarkVisualChange() { ++visualGeneration_; }
    /// Runs `hook` every frame in `phase`, after the engine's own work of that phase.
    void AddPhaseHook(FramePhase phase, std::function<void()> hook);

    // --- Time --------------------------------------------------------------------------------
    double GameTime() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    float DeltaTime() const { return inFixed_ ? fixedDeltaTime_ : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
    double FixedTime() const { return fixedTime_; }
    int64_t FrameCount() const { return frameCount_; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    double RealtimeSinceStartup() const { return unscaledTime_; }
    const Options& GetOptions() const { return options_; }

    // --- Objects -----------------------------------------------------------------------------
    /// Destroys at the end of the frame.
    void Destroy(Object* object);
    /// Destroys inside the call: disable and destroy callbacks run before it returns.
    void DestroyImmediate(Object* object);
    /// Moves the object's root into the scene that single-mode loads never unload.
    void KeepAlive(GameObject& object);
    /// Moves a root object into the active scene.
    void MoveToActiveScene(GameObject& object);
    /// First component of type T on an active object in any loaded scene, by creation order.
    template <class T> T* FindFirstObjectOfType() const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // --- Scenes ------------------------------------------------------------------------------
    void RegisterScene(std::string name, std::function<void()> builder);
    bool HasScene(std::string_view name) const;
    /// Replaces every open scene but the kept-alive one at the start of the next frame.
    void LoadScene(std::string_view name);
    /// Loads in the background; returns none for an unknown scene.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    Scene& ActiveScene() const { return *activeScene_; }
    Scene* KeepAliveScene() const { return keepAliveScene_; }
    std::vector<Scene*> LoadedScenes() const;

    // --- Templates and assets ----------------------------------------------------------------
    Template& RegisterTemplate(std::string name, std::function<GameObject&()> builder);
    Template* FindTemplate(std::string_view name) const;
    /// Builds the template's tree with activation held, places it, then activates it: creation
    /// and enable callbacks of the whole tree run inside the call.
    GameObject& Instantiate(const Template& source, Transform* parent = nullptr);
    template <class T> T& Instantiate(const Template& source, Transform* parent = nullptr);

    /// Registers an authored data asset; `configure` fills its fields when it is first loaded.
    template <class T> void RegisterAsset(std::string name, std::function<void(T&)> configure = {});
    /// The asset registered under `name`, loaded on first use (after-load hook included), or none.
    template <class T> T* LoadAsset(std::string_view name);
    /// Creates an unregistered asset owned by the engine (its after-load hook runs).
    template <class T> T& CreateAsset(std::string name);
    /// Runs the asset's after-load hook again, as a reload from storage would.
    void ReloadAsset(Asset& asset);

    // --- Services ----------------------------------------------------------------------------
    InputState& Input() { return input_; }
    Random& GetRandom() { return *random_; }
    AppInfo& GetAppInfo() { return *appInfo_; }
    PreferenceStore& Prefs();
    /// The one writer thread of the stores' durable writes, in submission order across stores. Drained at
    /// pause, at quit and when the engine ends.
    WriteQueue& Writes();
    /// The engine's one instance of service T, made on first use with `T(Engine&)`. Services are
    /// destroyed with the engine, after its scenes are torn down.
    template <class T> T& GetService();
    template <class T> T* FindService() const;

    // --- Internals used by the object model --------------------------------------------------
    /// Where a new root object goes: the tree being built, else the active scene.
    Scene& RootTargetScene() const;
    void SyncBehaviour(Behaviour& b);
    void RefreshActivation(GameObject& root);
    void RefreshActivation(const std::vector<GameObject*>& roots);
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(const Behaviour& owner);
    bool IsRoutineRunning(uint64_t id) const;
    void ScheduleInvoke(Behaviour& owner, std::function<void()> fn, float delay, float repeat, std::string name);
    void CancelInvokes(const Behaviour& owner, std::string_view name, bool all);
    bool HasInvoke(const Behaviour& owner, std::string_view name, bool all) const;
    ObjectId RegisterObject(Object* object);
    void UnregisterObject(ObjectId id);
    bool IsObjectAlive(ObjectId id) const {
        return id.index < slots_.size() && slots_[id.index].generation == id.generation && id.generation != 0;
    }
    uint64_t NextSequence() { return ++sequence_; }
    Scene& AddScene(std::string name);
    /// Sets the scene of an object and all of its descendants.
    static void SetSceneOfTree(GameObject& root, Scene* scene);
    /// Runs `fn` with the engine's failure guard: a failure is logged and ends only this call.
    template <class Fn> static bool Guarded(Fn&& fn);

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    struct PhaseEntry {
        Behaviour* behaviour;
        int order;
        uint64_t seq;
    };
    /// Behaviours of one per-frame phase, sorted by (order, creation). Removals during a pass leave
    /// holes that are compacted after it; additions during a pass wait until it ends.
    class PhaseList {
    public:
        void Add(Behaviour& b);
        void Remove(Behaviour& b);
        template <class Fn> void ForEach(Fn&& fn);
        size_t Size() const { return entries_.size(); }

    private:
        void InsertSorted(const PhaseEntry& e);
        std::vector<PhaseEntry> entries_;
        std::vector<PhaseEntry> pending_;
        int iterating_ = 0;
        bool holes_ = false;
    };
    struct RoutineRecord;
    struct InvokeRecord {
        Behaviour* owner;
        ObjectId ownerId;
        std::function<void()> fn;
        std::string name;
        double due;
        float repeat;
        int64_t frame;
        bool cancelled = false;
    };
    struct PendingLoad {
        std::string scene;
        std::shared_ptr<SceneLoadOperation> operation;
    };

    void RunPhase(FramePhase phase);
    void EnterPhase(FramePhase phase);
    void RunHooks(FramePhase phase);
    void ApplySceneLoads();
    void ActivateScene(const std::string& name);
    void RunFixedSteps();
    void RunStarts();
    void RunRoutines(bool endOfFrame);
    void RunInvokes();
    void FlushDestroyQueue();
    void CollectGarbage();
    void DestroyNow(Object& object);
    void DestroyTrees(const std::vector<GameObject*>& roots);
    void Retire(const Object& object);
    void AddToLists(Behaviour& b);
    void DestroyComponentNow(Component& c);
    void RemoveFromLists(Behaviour& b);
    void ForEachBehaviour(const std::function<void(Behaviour&)>& fn);
    void ResumeRoutine(RoutineRecord& r);
    /// Resumes, in the routine phase, the routines waiting on `finished` (and so on up the chain).
    void ResumeWaitersOf(uint64_t finished);
    void TearDown();

    static Engine* current_;
    Engine* previous_ = nullptr;
    Options options_;

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    uint64_t sequence_ = 0;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* keepAliveScene_ = nullptr;
    Scene* stagingScene_ = nullptr;
    std::vector<Scene*> buildTargets_;
    std::map<std::string, std::function<void()>, std::less<>> sceneBuilders_;
    std::vector<PendingLoad> pendingLoads_;

    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    struct AssetEntry {
        std::function<std::unique_ptr<Asset>()> make;
        std::unique_ptr<Asset> asset;
    };
    std::map<std::string, AssetEntry, std::less<>> assets_;
    std::vector<std::unique_ptr<Asset>> looseAssets_;

    PhaseList update_, lateUpdate_, fixedUpdate_;
    std::vector<std::pair<Behaviour*, ObjectId>> pendingStart_;
    std::vector<std::unique_ptr<Scene>> deadScenes_;
    std::vector<std::unique_ptr<RoutineRecord>> routines_;
    uint64_t nextRoutineId_ = 0;
    int resumeDepth_ = 0;
    std::vector<InvokeRecord> invokes_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<std::unique_ptr<Object>> graveyard_;
    // A deque, so a hook added while hooks run does not move the one that is running.
    std::deque<std::pair<FramePhase, std::function<void()>>> hooks_;

    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0, fixedAccumulator_ = 0;
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1, fixedDeltaTime_ = 0.02f;
    int64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
    bool inFixed_ = false;
    bool quitting_ = false;
    bool tornDown_ = false;
    FramePhase phase_ = FramePhase::FrameEnd;
    bool phaseTiming_ = false;
    uint64_t visualGeneration_ = 1;
    std::array<double, kFramePhaseCount> phaseSeconds_{};
    std::chrono::steady_clock::time_point phaseStart_;

    std::vector<std::pair<const std::type_info*, std::unique_ptr<EngineService>>> services_;
    InputState input_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<AppInfo> appInfo_;
    std::unique_ptr<WriteQueue> writes_;
    std::unique_ptr<PreferenceStore> prefs_;
};

// --- Free-function facade over the current engine ---------------------------------------------
inline void Destroy(Object* object) { Engine::Current().Destroy(object); }
inline void Destroy(Object& object) { Engine::Current().Destroy(&object); }
inline void DestroyImmediate(Object* object) { Engine::Current().DestroyImmediate(object); }
inline void DestroyImmediate(Object& object) { Engine::Current().DestroyImmediate(&object); }
inline void KeepAlive(GameObject& object) { Engine::Current().KeepAlive(object); }
inline GameObject& Instantiate(const Template& t, Transform* parent = nullptr) {
    return Engine::Current().Instantiate(t, parent);
}
template <class T> T& Instantiate(const Template& t, Transform* parent = nullptr) {
    return Engine::Current().Instantiate<T>(t, parent);
}
template <class T> T* FindFirstObjectOfType() { return Engine::Current().FindFirstObjectOfType<T>(); }

namespace Time {
inline double GameTime() { return Engine::Current().GameTime(); }
inline double UnscaledTime() { return Engine::Current().UnscaledTime(); }
inline float DeltaTime() { return Engine::Current().DeltaTime(); }
inline float UnscaledDeltaTime() { return Engine::Current().UnscaledDeltaTime(); }
inline float TimeScale() { return Engine::Current().TimeScale(); }
inline void SetTimeScale(float s) { Engine::Current().SetTimeScale(s); }
inline float FixedDeltaTime() { return Engine::Current().FixedDeltaTime(); }
inline int64_t FrameCount() { return Engine::Current().FrameCount(); }
inline void SetTargetFrameRate(int fps) { Engine::Current().SetTargetFrameRate(fps); }
inline int TargetFrameRate() { return Engine::Current().TargetFrameRate(); }
} // namespace Time

// --- Template implementations -----------------------------------------------------------------

template <class Fn> bool Engine::Guarded(Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Exception(e);
    } catch (...) {
        Log::Error("Unknown failure in a callback");
    }
    return false;
}

template <class T> T* Engine::FindFirstObjectOfType() const {
    T* best = nullptr;
    for (Scene* scene : LoadedScenes()) {
        for (auto& root : scene->RootObjects()) {
            for (T* t : root->GetComponentsInChildren<T>(false)) {
                if (!best || t->Sequence() < best->Sequence()) {
                    best = t;
                }
            }
        }
    }
    return best;
}

template <class T> std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Scene* scene : LoadedScenes()) {
        for (auto& root : scene->RootObjects()) {
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) {
                out.push_back(t);
            }
        }
    }
    return out;
}

template <class T> T& Engine::Instantiate(const Template& source, Transform* parent) {
    GameObject& go = Instantiate(source, parent);
    T* t = go.GetComponent<T>();
    if (!t) {
        throw MissingReferenceException("Template " + source.Name() + " has no " + DottedTypeName<T>());
    }
    return *t;
}

template <class T> T& Engine::GetService() {
    static_assert(std::is_base_of_v<EngineService, T>);
    if (T* found = FindService<T>()) {
        return *found;
    }
    auto service = std::make_unique<T>(*this);
    T& ref = *service;
    services_.emplace_back(&typeid(T), std::move(service));
    return ref;
}

template <class T> T* Engine::FindService() const {
    for (auto& [type, service] : services_) {
        if (*type == typeid(T)) {
            return static_cast<T*>(service.get());
        }
    }
    return nullptr;
}

template <class T> void Engine::RegisterAsset(std::string name, std::function<void(T&)> configure) {
    static_assert(std::is_base_of_v<Asset, T>);
    AssetEntry entry;
    entry.make = [name, configure = std::move(configure)]() -> std::unique_ptr<Asset> {
        auto asset = std::make_unique<T>();
        asset->SetName(name);
        if (configure) {
            configure(*asset);
        }
        return asset;
    };
    assets_[std::move(name)] = std::move(entry);
}

template <class T> T* Engine::LoadAsset(std::string_view name) {
    auto it = assets_.find(name);
    if (it == assets_.end()) {
        return nullptr;
    }
    if (!it->second.asset) {
        it->second.asset = it->second.make();
        Asset* a = it->second.asset.get();
        Guarded([a] { a->OnAfterLoad(); });
    }
    return dynamic_cast<T*>(it->second.asset.get());
}

template <class T> T& Engine::CreateAsset(std::string name) {
    auto asset = std::make_unique<T>();
    asset->SetName(std::move(name));
    T& ref = *asset;
    looseAssets_.push_back(std::move(asset));
    Guarded([&ref] { ref.OnAfterLoad(); });
    return ref;
}

} // namespace engine
