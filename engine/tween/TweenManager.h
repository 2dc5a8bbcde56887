#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {

namespace detail {

/// Stand-alone tweens of one binding type, update mode, curve and clock. Bindings are stored by value,
/// so the update loop calls them without indirection, and the curve and the clock are the pool's, so
/// it eases whole runs of tweens in one tight loop.
///
/// New tweens wait in a pending part until the first maintenance of a later frame (maintenance runs only
/// when no pass or callback is under way): the main part never grows or moves during a pass, and a
/// tween made during a frame first steps in the next one. Killed tweens
/// leave holes that maintenance closes, keeping creation order. Which of two pools steps first is not
/// defined: two tweens of different kinds driving the same value should not run at once.
class TrackPoolBase {
public:
    TrackPoolBase(TweenManager& manager, UpdateMode group, Ease ease, bool unscaled);
    virtual ~TrackPoolBase() = default;
    TrackPoolBase(const TrackPoolBase&) = delete;
    TrackPoolBase& operator=(const TrackPoolBase&) = delete;

    /// One pass over the first `count` tweens of the main part.
    virtual void Step(size_t count, float scaled, float unscaled) = 0;
    virtual bool Begin(TweenCore& core) = 0;
    virtual bool Apply(TweenCore& core, float eased) = 0;
    /// Takes the binding out, boxed, for a sequence; the entry is left spent.
    virtual std::unique_ptr<TweenTrack> Extract(TweenCore& core) = 0;
    /// Moves the tween (core and binding) as a pending one into the pool its settings now call for.
    virtual void Transfer(TweenCore& core) = 0;
    /// Closes holes, then appends the pending tweens made before `frame`. Dead tweens go to `graveyard`.
    virtual void Maintain(std::vector<std::unique_ptr<TweenCore>>& graveyard, int64_t frame) = 0;

    UpdateMode Group() const { return group_; }
    Ease GetEase() const { return ease_; }
    bool Unscaled() const { return unscaled_; }
    /// Whether the tween's settings still belong in this pool.
    bool Fits(const TweenCore& c) const { return c.mode == group_ && c.ease == ease_ && c.unscaled == unscaled_; }
    size_t Size() const { return flags_[0].size(); }

    float& ProgressOf(const TweenCore& c) { return progress_[c.pending][c.index]; }
    float& RateOf(const TweenCore& c) { return rate_[c.pending][c.index]; }
    uint8_t& FlagsOf(const TweenCore& c) { return flags_[c.pending][c.index]; }
    TweenWarm& WarmOf(const TweenCore& c) { return warm_[c.pending][c.index]; }
    TweenHot HotOf(const TweenCore& c) const {
        return {progress_[c.pending][c.index], rate_[c.pending][c.index], flags_[c.pending][c.index]};
    }
    void SetHot(const TweenCore& c, const TweenHot& h) {
        progress_[c.pending][c.index] = h.progress;
        rate_[c.pending][c.index] = h.rate;
        flags_[c.pending][c.index] = h.flags;
    }
    float& ProgressAt(size_t i) { return progress_[0][i]; }
    float& RateAt(size_t i) { return rate_[0][i]; }
    uint8_t& FlagsAt(size_t i) { return flags_[0][i]; }
    TweenWarm& WarmAt(size_t i) { return warm_[0][i]; }
    TweenCore* CoreAt(size_t i) { return cores_[0][i].get(); }

    /// Takes the core out; its entry becomes a hole.
    std::unique_ptr<TweenCore> Release(TweenCore& c) {
        flags_[c.pending][c.index] = kDead;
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
    void AddState(TweenCore& core, const TweenHot& hot, const TweenWarm& warm);
    /// Moves entry `from` of a part to `to` (a hole); the binding is the subclass's to move.
    void MoveState(int part, size_t from, size_t to);
    void ResizeState(int part, size_t size);
    /// Appends pending entry `i` to the main part; the binding is the subclass's to move.
    void PromoteState(size_t i);

    TweenManager& manager_;
    UpdateMode group_;
    Ease ease_;
    bool unscaled_;
    PrepareFn prepare_;
    // Parallel arrays, [0] the main part and [1] the pending one.
    std::vector<float> progress_[2];
    std::vector<float> rate_[2];
    std::vector<uint8_t> flags_[2];
    std::vector<TweenWarm> warm_[2];
    std::vector<std::unique_ptr<TweenCore>> cores_[2];
    bool dirty_ = false;
};

template <class Track> class TrackPool final : public TrackPoolBase {
public:
    static_assert(std::is_nothrow_move_constructible_v<Track>, "a tween's binding must move without throwing");
    using TrackPoolBase::TrackPoolBase;

    void Add(std::unique_ptr<TweenCore> core, Track&& track, const TweenHot& hot, const TweenWarm& warm);
    void Step(size_t count, float scaled, float unscaled) override;
    bool Begin(TweenCore& core) override { return tracks_[core.pending][core.index].Begin(); }
    bool Apply(TweenCore& core, float eased) override { return tracks_[core.pending][core.index].Apply(eased); }
    std::unique_ptr<TweenTrack> Extract(TweenCore& core) override;
    void Transfer(TweenCore& core) override;
    void Maintain(std::vector<std::unique_ptr<TweenCore>>& graveyard, int64_t frame) override;

private:
    size_t Run(size_t i, size_t count, float scaled, float unscaled);
    /// The cases the inner loop leaves out: owners to check, the start of a next pass, and the rest.
    void StepOther(size_t i, float previous, float eased, float scaled, float unscaled);

    // Every element is a constructed binding; holes keep theirs (spent or moved from) until
    // maintenance. Bindings holding lambdas can be constructed but not assigned, hence Relocate.
    static void Relocate(Track& to, Track& from) {
        std::destroy_at(&to);
        std::construct_at(&to, std::move(from));
    }
    std::vector<Track> tracks_[2];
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
    friend class detail::TrackPoolBase;
    template <class Track> friend class detail::TrackPool;
    friend struct SequenceTrack;

    struct Slot {
        detail::TweenCore* core = nullptr;
        uint32_t generation = 1;
    };
    struct PoolKey {
        std::type_index type;
        UpdateMode group;
        Ease ease;
        bool unscaled;
        friend bool operator<(const PoolKey& a, const PoolKey& b) {
            if (a.type != b.type) {
                return a.type < b.type;
            }
            return std::tie(a.group, a.ease, a.unscaled) < std::tie(b.group, b.ease, b.unscaled);
        }
    };

    /// The pool for bindings of type Track and the given settings.
    template <class Track> detail::TrackPool<Track>& PoolFor(const detail::TweenCore& settings);
    std::unique_ptr<detail::TweenCore> NewCore(float duration, ObjectId owner);
    static detail::TweenHot MakeHot(const detail::TweenCore& core);
    static detail::TweenWarm MakeWarm(const detail::TweenCore& core);
    static uint8_t FlagsOf(const detail::TweenCore& core);
    /// Brings the update loop's copy of the settings up to date (moving the tween to the pool they call
    /// for); `loopsChanged` restarts the pass count.
    void RefreshHot(detail::TweenCore& core, bool loopsChanged = false);

    // Frame loop.
    void RunPass(UpdateMode group, float scaled, float unscaled);
    void Maintain();
    void StepSlow(detail::TrackPoolBase& pool, size_t i, float scaled, float unscaled);
    /// The natural end: the last pass's end values, the last step's callback, then the completion.
    void Finish(detail::TweenCore& core, bool backwards);
    bool RunCallback(detail::TweenCore& core, std::function<void()> detail::TweenCore::*callback);
    void EndSilently(detail::TweenCore& core);
    /// Logs a failure of a binding and ends its tween (none if it has moved on meanwhile).
    void Fail(detail::TweenCore* core, const std::exception* error);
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
    detail::TweenWarm warm = MakeWarm(*core);
    detail::TrackPool<Stored>& pool = PoolFor<Stored>(*core);
    pool.Add(std::move(core), Stored(std::forward<Track>(track)), hot, warm);
    return handle;
}

template <class Track> detail::TrackPool<Track>& TweenManager::PoolFor(const detail::TweenCore& settings) {
    PoolKey key{std::type_index(typeid(Track)), settings.mode, settings.ease, settings.unscaled};
    auto it = poolIndex_.find(key);
    if (it != poolIndex_.end()) {
        return static_cast<detail::TrackPool<Track>&>(*it->second);
    }
    auto pool = std::make_unique<detail::TrackPool<Track>>(*this, settings.mode, settings.ease, settings.unscaled);
    auto& ref = *pool;
    poolIndex_.emplace(key, pool.get());
    groups_[static_cast<int32_t>(settings.mode)].push_back(pool.get());
    pools_.push_back(std::move(pool));
    return ref;
}

namespace detail {

template <class Track>
void TrackPool<Track>::Add(std::unique_ptr<TweenCore> core, Track&& track, const TweenHot& hot, const TweenWarm& warm) {
    AddState(*core, hot, warm);
    cores_[1].push_back(std::move(core));
    tracks_[1].push_back(std::move(track));
}

template <class Track> void TrackPool<Track>::Step(size_t count, float scaled, float unscaled) {
    size_t i = 0;
    // The try block stays outside the loop: a failing binding ends only its own tween.
    while (i < count) {
        try {
            i = Run(i, count, scaled, unscaled);
        } catch (const std::exception& e) {
            manager_.Fail(cores_[0][i].get(), &e);
            ++i;
        } catch (...) {
            manager_.Fail(cores_[0][i].get(), nullptr);
            ++i;
        }
    }
}

template <class Track> size_t TrackPool<Track>::Run(size_t i, size_t count, float scaled, float unscaled) {
    // In chunks: the timing and easing of a chunk (shared code, one per curve, that the compiler
    // vectorises), then its bindings, called directly while the chunk is still in the first-level cache.
    constexpr size_t kChunk = 64;
    constexpr uint8_t kPlainMask = kFast | kCheckOwner | kDead;
    constexpr float kPassEnd = 1.0f - kProgressEpsilon;
    float previous[kChunk];
    float eased[kChunk];
    float* progress = progress_[0].data();
    const uint8_t* flags = flags_[0].data();
    Track* tracks = tracks_[0].data();
    float dt = unscaled_ ? unscaled : scaled;
    while (i < count) {
        size_t base = i;
        size_t n = std::min(kChunk, count - base);
        prepare_(progress + base, rate_[0].data() + base, previous, eased, n, dt);
        for (; i < base + n; ++i) {
            // Flags are read here, not when the chunk was prepared: a callback of this pass may
            // have killed the tween since.
            if ((flags[i] & kPlainMask) == kFast && progress[i] < kPassEnd) {
                if (!tracks[i].Apply(eased[i - base])) {
                    manager_.EndSilently(*cores_[0][i]);
                }
            } else {
                StepOther(i, previous[i - base], eased[i - base], scaled, unscaled);
            }
        }
    }
    return i;
}

template <class Track>
void TrackPool<Track>::StepOther(size_t i, float previous, float eased, float scaled, float unscaled) {
    // The prepared progress is taken back; the cases below set their own.
    float next = progress_[0][i];
    progress_[0][i] = previous;
    uint8_t f = flags_[0][i];
    if (f & kDead) {
        return;
    }
    TweenWarm& w = warm_[0][i];
    if ((f & kFast) && (!(f & kCheckOwner) || manager_.GetEngine().IsObjectAlive(w.owner))) {
        if (next < 1.0f - kProgressEpsilon) {
            progress_[0][i] = next;
            if (!tracks_[0][i].Apply(eased)) {
                manager_.EndSilently(*cores_[0][i]);
            }
            return;
        }
        if ((f & kInlineLoops) && w.passesLeft != 0 && next < 2.0f - kProgressEpsilon) {
            // Into the next pass, without the full step.
            float p = next - 1.0f;
            progress_[0][i] = p;
            if (w.passesLeft > 0) {
                --w.passesLeft;
            }
            float& rate = rate_[0][i];
            if (f & kYoyo) {
                rate = -rate;
            }
            if (!tracks_[0][i].Apply(EvaluateEase(ease_, rate < 0 ? 1.0f - p : p))) {
                manager_.EndSilently(*cores_[0][i]);
            }
            return;
        }
    }
    manager_.StepSlow(*this, i, scaled, unscaled);
}

template <class Track> std::unique_ptr<TweenTrack> TrackPool<Track>::Extract(TweenCore& core) {
    return std::make_unique<BoxedTrack<Track>>(std::move(tracks_[core.pending][core.index]));
}

template <class Track> void TrackPool<Track>::Transfer(TweenCore& core) {
    TrackPool<Track>& other = manager_.template PoolFor<Track>(core);
    TweenHot hot = HotOf(core);
    TweenWarm warm = WarmOf(core);
    Track& track = tracks_[core.pending][core.index];
    std::unique_ptr<TweenCore> owned = Release(core);
    other.Add(std::move(owned), std::move(track), hot, warm);
}

template <class Track>
void TrackPool<Track>::Maintain(std::vector<std::unique_ptr<TweenCore>>& graveyard, int64_t frame) {
    auto live = [](const std::unique_ptr<TweenCore>& c) { return c && c->state != TweenState::Done; };
    if (dirty_) {
        auto& cores = cores_[0];
        auto& tracks = tracks_[0];
        size_t j = 0;
        for (size_t i = 0; i < cores.size(); ++i) {
            if (!live(cores[i])) {
                if (cores[i]) {
                    graveyard.push_back(std::move(cores[i]));
                }
                continue;
            }
            if (i != j) {
                MoveState(0, i, j);
                Relocate(tracks[j], tracks[i]);
            }
            ++j;
        }
        ResizeState(0, j);
        while (tracks.size() > j) {
            tracks.pop_back();
        }
        dirty_ = false;
    }
    // Tweens made in this frame wait for the next one.
    auto& pending = cores_[1];
    auto& waiting = tracks_[1];
    size_t kept = 0;
    for (size_t i = 0; i < pending.size(); ++i) {
        if (!live(pending[i])) {
            if (pending[i]) {
                graveyard.push_back(std::move(pending[i]));
            }
            continue;
        }
        if (pending[i]->createdFrame >= frame) {
            if (i != kept) {
                MoveState(1, i, kept);
                Relocate(waiting[kept], waiting[i]);
            }
            ++kept;
            continue;
        }
        PromoteState(i);
        tracks_[0].push_back(std::move(waiting[i]));
    }
    ResizeState(1, kept);
    while (waiting.size() > kept) {
        waiting.pop_back();
    }
}

} // namespace detail
} // namespace engine
