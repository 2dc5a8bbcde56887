#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {

namespace detail {

/// Stand-alone tweens of one binding type and one update mode. Bindings are stored by value, so the
/// update loop calls them directly. Tweens made at any time wait in a pending part until the next
/// maintenance, which runs only when no pass or callback is under way: the main part never grows or
/// moves during a pass. Killed tweens leave holes that maintenance closes, keeping creation order.
class TrackPoolBase {
public:
    TrackPoolBase(TweenManager& manager, UpdateMode group) : manager_(manager), group_(group) {}
    virtual ~TrackPoolBase() = default;
    TrackPoolBase(const TrackPoolBase&) = delete;
    TrackPoolBase& operator=(const TrackPoolBase&) = delete;

    /// One pass over the first `count` tweens of the main part.
    virtual void Step(size_t count, float scaled, float unscaled) = 0;
    virtual bool Begin(TweenCore& core) = 0;
    virtual bool Apply(TweenCore& core, float eased) = 0;
    /// Takes the binding out, boxed, for a sequence; the entry is left empty.
    virtual std::unique_ptr<TweenTrack> Extract(TweenCore& core) = 0;
    /// Moves the tween into the pool of the same binding type for `group`, as a pending one.
    virtual void Transfer(TweenCore& core, UpdateMode group) = 0;
    /// Closes holes, then appends the pending tweens. Dead tweens go to `graveyard`.
    virtual void Maintain(std::vector<std::unique_ptr<TweenCore>>& graveyard) = 0;

    UpdateMode Group() const { return group_; }
    size_t Size() const { return hot_[0].size(); }
    TweenHot& HotOf(const TweenCore& c) { return hot_[c.pending][c.index]; }
    TweenHot& HotAt(size_t i) { return hot_[0][i]; }
    TweenCore* CoreAt(size_t i) { return cores_[0][i].get(); }
    /// Takes the core out; its entry becomes a hole.
    std::unique_ptr<TweenCore> Release(TweenCore& c) {
        hot_[c.pending][c.index].flags = kDead;
        dirty_ = true;
        c.pool = nullptr;
        return std::move(cores_[c.pending][c.index]);
    }
    void MarkHole() { dirty_ = true; }
    bool NeedsMaintenance() const { return dirty_ || !cores_[1].empty(); }
    template <class Fn> void ForEachCore(Fn&& fn) {
        for (auto& part : cores_) {
            for (auto& core : part) {
                if (core) {
                    fn(*core);
                }
            }
        }
    }

protected:
    TweenManager& manager_;
    UpdateMode group_;
    std::vector<TweenHot> hot_[2]; // [0] main, [1] pending
    std::vector<std::unique_ptr<TweenCore>> cores_[2];
    bool dirty_ = false;
};

template <class Track> class TrackPool final : public TrackPoolBase {
public:
    using TrackPoolBase::TrackPoolBase;

    void Add(std::unique_ptr<TweenCore> core, Track&& track, const TweenHot& hot);
    void Step(size_t count, float scaled, float unscaled) override;
    bool Begin(TweenCore& core) override { return tracks_[core.pending][core.index]->Begin(); }
    bool Apply(TweenCore& core, float eased) override { return tracks_[core.pending][core.index]->Apply(eased); }
    std::unique_ptr<TweenTrack> Extract(TweenCore& core) override;
    void Transfer(TweenCore& core, UpdateMode group) override;
    void Maintain(std::vector<std::unique_ptr<TweenCore>>& graveyard) override;

private:
    size_t Run(size_t i, size_t count, float scaled, float unscaled);

    // optional: bindings holding lambdas can be constructed but not assigned.
    std::vector<std::optional<Track>> tracks_[2];
};

} // namespace detail

/// The engine's value animations: owns every tween and advances them in the frame loop (normal-mode
/// tweens in the animation phase, fixed-mode tweens at each fixed step, manual ones on request).
/// Reached with Engine::GetService<TweenManager>(); game code uses the Tweens shortcuts.
class TweenManager : public EngineService {
public:
    explicit TweenManager(Engine& engine);
    ~TweenManager() override;

    /// The current engine's manager, made on first use.
    static TweenManager& Get();
    /// The current engine's manager, or none if there is no engine or no manager yet.
    static TweenManager* Find();

    /// Advances normal-mode tweens; the animation phase calls it with the frame's scaled and unscaled time.
    void Update(float scaledDelta, float unscaledDelta);
    /// Advances fixed-mode tweens by one fixed step; each fixed step calls it.
    void FixedUpdate(float fixedDelta);
    /// Advances manual-mode tweens, each by the scaled or the unscaled delta as it is set.
    void ManualUpdate(float scaledDelta, float unscaledDelta);

    /// Kills the active tweens owned by `owner` (exactly that object); returns how many.
    int32_t Kill(const Object& owner, bool complete = false);
    /// Kills the active tweens tagged with `id`; returns how many.
    int32_t Kill(std::string_view id, bool complete = false);
    /// Kills every active tween, delayed calls included; returns how many.
    int32_t KillAll(bool complete = false);
    bool IsTweening(const Object& owner);
    bool IsTweening(std::string_view id);
    /// Active stand-alone tweens (sequence parts count as their sequence).
    int32_t ActiveCount();

    /// A tween of `duration` seconds driving `track`, owned by `owner` (none for no owner).
    template <class Track> Tween Create(Track&& track, float duration, ObjectId owner = {});
    Sequence CreateSequence();
    Tween CreateDelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale);

    Engine& GetEngine() const { return engine_; }

private:
    friend class Tween;
    friend class Sequence;
    template <class Track> friend class detail::TrackPool;
    friend struct SequenceTrack;

    struct Slot {
        detail::TweenCore* core = nullptr;
        uint32_t generation = 1;
    };
    struct PoolKey {
        std::type_index type;
        UpdateMode group;
        friend bool operator<(const PoolKey& a, const PoolKey& b) {
            return a.type != b.type ? a.type < b.type : a.group < b.group;
        }
    };

    template <class Track> detail::TrackPool<Track>& PoolFor(UpdateMode group);
    std::unique_ptr<detail::TweenCore> NewCore(float duration, ObjectId owner);
    detail::TweenHot MakeHot(const detail::TweenCore& core) const;
    void RefreshHot(detail::TweenCore& core);

    // Frame loop.
    void RunPass(UpdateMode group, float scaled, float unscaled);
    void Maintain();
    void StepSlow(detail::TrackPoolBase& pool, size_t i, float scaled, float unscaled);
    void Finish(detail::TweenCore& core);
    bool RunCallback(detail::TweenCore& core, std::function<void()> detail::TweenCore::*callback);
    void EndSilently(detail::TweenCore& core);
    void Fail(detail::TweenCore& core, const std::exception* error);
    void MarkDead(detail::TweenCore& core);
    void ReleaseSlot(detail::TweenCore& core);
    bool CompleteNow(detail::TweenCore& core);
    bool BeginCore(detail::TweenCore& core);
    bool ApplyCore(detail::TweenCore& core, float eased);
    template <class Pred> int32_t KillMatching(Pred&& pred, bool complete);

    // Sequences.
    bool BeginTimeline(detail::TweenCore& sequence);
    void GotoTimeline(detail::TweenCore& sequence, float position);
    void EvaluatePart(detail::TweenCore& sequence, detail::SequencePart& part, float local, bool forward);
    void AddPart(detail::TweenCore& sequence, const Tween& part, std::optional<float> at, bool join);
    void AddInterval(detail::TweenCore& sequence, float seconds);

    // Handles.
    detail::TweenCore* Resolve(const Tween& handle);
    Tween HandleOf(const detail::TweenCore& core) const;
    void SetEase(detail::TweenCore& core, Ease ease);
    void SetDelay(detail::TweenCore& core, float seconds);
    void SetLoops(detail::TweenCore& core, int32_t count, LoopType type);
    void SetUpdate(detail::TweenCore& core, UpdateMode mode, bool ignoreTimeScale);
    void SetOwner(detail::TweenCore& core, const Object& owner);
    void SetCallback(detail::TweenCore& core, std::function<void()> detail::TweenCore::*callback,
                     std::function<void()> fn);

    Engine& engine_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    uint64_t nextSerial_ = 0;
    std::vector<std::unique_ptr<detail::TrackPoolBase>> pools_;
    std::map<PoolKey, detail::TrackPoolBase*> poolIndex_;
    /// Pools per update mode, in order of creation.
    std::vector<detail::TrackPoolBase*> groups_[3];
    bool passing_[3] = {false, false, false};
    /// Passes, callbacks and binding calls under way; maintenance waits until none is.
    int32_t depth_ = 0;
    std::vector<std::unique_ptr<detail::TweenCore>> graveyard_;
};

/// The binding of a sequence: its timeline, advanced through the manager.
struct SequenceTrack {
    detail::TweenCore* self;
    TweenManager* manager;
    bool Begin() { return manager->BeginTimeline(*self); }
    bool Apply(float eased) {
        manager->GotoTimeline(*self, eased * self->timeline->end);
        return true;
    }
};

// --- Template implementations -----------------------------------------------------------------

template <class Track> Tween TweenManager::Create(Track&& track, float duration, ObjectId owner) {
    using Stored = std::decay_t<Track>;
    std::unique_ptr<detail::TweenCore> core = NewCore(duration, owner);
    Tween handle = HandleOf(*core);
    detail::TweenHot hot = MakeHot(*core);
    PoolFor<Stored>(UpdateMode::Normal).Add(std::move(core), Stored(std::forward<Track>(track)), hot);
    return handle;
}

template <class Track> detail::TrackPool<Track>& TweenManager::PoolFor(UpdateMode group) {
    PoolKey key{std::type_index(typeid(Track)), group};
    auto it = poolIndex_.find(key);
    if (it != poolIndex_.end()) {
        return static_cast<detail::TrackPool<Track>&>(*it->second);
    }
    auto pool = std::make_unique<detail::TrackPool<Track>>(*this, group);
    auto& ref = *pool;
    poolIndex_.emplace(key, pool.get());
    groups_[static_cast<int32_t>(group)].push_back(pool.get());
    pools_.push_back(std::move(pool));
    return ref;
}

namespace detail {

template <class Track> void TrackPool<Track>::Add(std::unique_ptr<TweenCore> core, Track&& track, const TweenHot& hot) {
    core->pool = this;
    core->pending = true;
    core->index = static_cast<uint32_t>(cores_[1].size());
    hot_[1].push_back(hot);
    cores_[1].push_back(std::move(core));
    tracks_[1].emplace_back(std::in_place, std::move(track));
}

template <class Track> void TrackPool<Track>::Step(size_t count, float scaled, float unscaled) {
    size_t i = 0;
    // The try block stays outside the loop: a failing binding ends only its own tween.
    while (i < count) {
        try {
            i = Run(i, count, scaled, unscaled);
        } catch (const std::exception& e) {
            manager_.Fail(*cores_[0][i], &e);
            ++i;
        } catch (...) {
            manager_.Fail(*cores_[0][i], nullptr);
            ++i;
        }
    }
}

template <class Track> size_t TrackPool<Track>::Run(size_t i, size_t count, float scaled, float unscaled) {
    TweenHot* hot = hot_[0].data();
    std::optional<Track>* tracks = tracks_[0].data();
    const Engine& engine = manager_.GetEngine();
    for (; i < count; ++i) {
        TweenHot& h = hot[i];
        if (h.flags & kFast) {
            float t = h.time + ((h.flags & kUnscaled) ? unscaled : scaled);
            if (t < h.limit && (!(h.flags & kCheckOwner) || engine.IsObjectAlive(h.owner))) {
                h.time = t;
                float p = t * h.inverse;
                if (h.flags & kReversed) {
                    p = 1.0f - p;
                }
                if (!(*tracks[i]).Apply(EvaluateEase(static_cast<Ease>(h.ease), p))) {
                    manager_.EndSilently(*cores_[0][i]);
                }
                continue;
            }
        }
        manager_.StepSlow(*this, i, scaled, unscaled);
    }
    return i;
}

template <class Track> std::unique_ptr<TweenTrack> TrackPool<Track>::Extract(TweenCore& core) {
    auto& slot = tracks_[core.pending][core.index];
    auto boxed = std::make_unique<BoxedTrack<Track>>(std::move(*slot));
    slot.reset();
    return boxed;
}

template <class Track> void TrackPool<Track>::Transfer(TweenCore& core, UpdateMode group) {
    TrackPool<Track>& other = manager_.template PoolFor<Track>(group);
    TweenHot hot = HotOf(core);
    std::optional<Track> track = std::move(tracks_[core.pending][core.index]);
    tracks_[core.pending][core.index].reset();
    std::unique_ptr<TweenCore> owned = Release(core);
    other.Add(std::move(owned), std::move(*track), hot);
}

template <class Track> void TrackPool<Track>::Maintain(std::vector<std::unique_ptr<TweenCore>>& graveyard) {
    auto live = [](const std::unique_ptr<TweenCore>& c) { return c && c->state != TweenState::Done; };
    auto& hot = hot_[0];
    auto& cores = cores_[0];
    auto& tracks = tracks_[0];
    if (dirty_) {
        size_t j = 0;
        for (size_t i = 0; i < cores.size(); ++i) {
            if (!live(cores[i])) {
                if (cores[i]) {
                    graveyard.push_back(std::move(cores[i]));
                }
                continue;
            }
            if (i != j) {
                hot[j] = hot[i];
                cores[j] = std::move(cores[i]);
                tracks[j].reset();
                tracks[j].emplace(std::move(*tracks[i]));
                tracks[i].reset();
            }
            cores[j]->index = static_cast<uint32_t>(j);
            ++j;
        }
        hot.resize(j);
        cores.resize(j);
        while (tracks.size() > j) {
            tracks.pop_back();
        }
        dirty_ = false;
    }
    for (size_t i = 0; i < cores_[1].size(); ++i) {
        auto& c = cores_[1][i];
        if (!live(c)) {
            if (c) {
                graveyard.push_back(std::move(c));
            }
            continue;
        }
        c->pending = false;
        c->index = static_cast<uint32_t>(cores.size());
        hot.push_back(hot_[1][i]);
        tracks.emplace_back(std::in_place, std::move(*tracks_[1][i]));
        cores.push_back(std::move(c));
    }
    hot_[1].clear();
    cores_[1].clear();
    tracks_[1].clear();
}

} // namespace detail
} // namespace engine
