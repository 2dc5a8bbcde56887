/*
 * Advances value animations by the clock and handles how they start, loop, complete, get killed or
 * play inside a sequence. The engine's phase hooks, or a manual call, enter RunPass, which steps
 * the pools of one clock; StepSlow takes a single tween through delay, start, passes, values and
 * callbacks. Handles reach a tween through a slot and generation, and RefreshHot carries changed
 * settings into the pool's arrays. Ending a tween only marks it dead: RunPass frees it through
 * Maintain at depth zero, so cores stay valid while passes and callbacks run. A sequence is itself
 * a tween, whose parts GotoTimeline plays by position.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/VisualChange.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/base/Exception.h"
#include "engine/base/Log.h"

namespace engine {

using detail::kTimeEpsilon;
using detail::SequencePart;
using detail::Timeline;
using detail::TrackPoolBase;
using detail::TweenCore;
using detail::TweenHot;
using detail::TweenState;

namespace {

/// A callback-free binding for delayed calls.
struct EmptyTrack {
    bool Begin() { return true; }
    bool Apply(float) { return true; }
};

/// Passes of a looping tween that one step may cross before the rest is skipped arithmetically.
constexpr int32_t kMaxPassesPerStep = 64;

// Completing counts as not live, so a callback that runs while the end values are applied cannot
// kill or complete the same tween again.
bool Live(const TweenCore& c) {
    return c.state == TweenState::Waiting || c.state == TweenState::Playing;
}

/// True when the last pass of a finite yoyo runs backwards, so that it ends on the start values.
bool EndsReversed(const TweenCore& c) {
    // With 2 loops (2 - 1) & 1 is 1, so the last pass runs back to the start; with 3 loops it is 0
    // and the tween ends on its end values.
    return c.loopType == LoopType::Yoyo && !c.Infinite() && ((c.loops - 1) & 1) != 0;
}

/// Raises the depth for the scope: no maintenance while it is held.
class DepthScope {
public:
    // A counter rather than a flag, because scopes nest: a callback inside a pass may kill tweens
    // or run another clock's pass.
    explicit DepthScope(int32_t& depth) : depth_(depth) { ++depth_; }
    ~DepthScope() { --depth_; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    int32_t& depth_;
};

} // namespace

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
    // The hook captures this and reads the delta times when the phase runs, so the manager must
    // stay alive as long as the engine may call it.
    engine.AddPhaseHook(FramePhase::Animations, [this] { Update(engine_.DeltaTime(), engine_.UnscaledDeltaTime()); });
    // Inside a fixed step the engine's delta time is the fixed step.
    engine.AddPhaseHook(FramePhase::Fixed, [this] { FixedUpdate(engine_.DeltaTime()); });
}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Get() {
    return Engine::Current().GetService<TweenManager>();
}

TweenManager* TweenManager::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? engine->FindService<TweenManager>() : nullptr;
}

// --- Making tweens ----------------------------------------------------------------------------

std::unique_ptr<TweenCore> TweenManager::NewCore(float duration, ObjectId owner) {
    auto core = std::make_unique<TweenCore>();
    // A negative length becomes 0, and a zero-length tween crosses its pass in its first step.
    core->duration = std::max(0.0f, duration);
    core->owner = owner;
    // Records creation order, which KillMatching sorts by because tweens are spread over several
    // pools.
    core->serial = ++nextSerial_;
    core->createdFrame = engine_.FrameCount();
    uint32_t slot;
    // A reused slot had its generation raised by ReleaseSlot, so handles to its former tween do
    // not match the new one.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // The slot only points at the core; ownership travels with the returned unique_ptr. Moving
    // that pointer into a pool leaves the core at the same address.
    slots_[slot].core = core.get();
    core->slot = slot;
    return core;
}

Tween TweenManager::HandleOf(const TweenCore& core) const {
    // A core that has given up its slot, such as a part of a sequence, yields an empty handle.
    return core.slot == TweenCore::kNoSlot ? Tween() : Tween(core.slot, slots_[core.slot].generation);
}

Sequence TweenManager::CreateSequence() {
    std::unique_ptr<TweenCore> core = NewCore(0, {});
    core->ease = Ease::Linear;
    // Must be set before MakeHot, which leaves out kInlineLoops only when it sees a timeline.
    core->timeline = std::make_unique<Timeline>();
    // The handle and the raw pointer are taken while core still owns the tween; it is empty after
    // the move into the pool.
    Sequence handle(core->slot, slots_[core->slot].generation);
    TweenCore* self = core.get();
    TweenHot hot = MakeHot(*core);
    detail::TweenWarm warm = MakeWarm(*core);
    auto& pool = PoolFor<SequenceTrack>(*core);
    pool.Add(std::move(core), SequenceTrack{self, this}, hot, warm);
    return handle;
}

Tween TweenManager::CreateDelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    // The wait is the length of a tween that animates nothing, and the callback is its completion.
    // Killing it with completing therefore runs the callback early, while a plain kill drops it.
    Tween t = Create(EmptyTrack{}, seconds);
    TweenCore* core = Resolve(t);
    core->onComplete = std::move(callback);
    core->unscaled = ignoreTimeScale;
    // The fields above were written directly, so the pool has to be brought in line; the changed
    // clock scale may call for another pool.
    RefreshHot(*core);
    return t;
}

uint8_t TweenManager::FlagsOf(const TweenCore& c) {
    uint8_t flags = 0;
    if (c.ownerChecked) {
        flags |= detail::kCheckOwner;
    }
    if (c.loopType == LoopType::Yoyo) {
        flags |= detail::kYoyo;
    }
    if (!c.timeline) {
        flags |= detail::kInlineLoops;
    }
    // Tweens that are waiting, have an OnUpdate callback or have practically no length need the
    // full StepSlow path, so they do not get this flag.
    if (c.state == TweenState::Playing && !c.onUpdate && c.duration > kTimeEpsilon) {
        flags |= detail::kFast;
    }
    return flags;
}

TweenHot TweenManager::MakeHot(const TweenCore& c) {
    TweenHot h;
    // A 0.5 s pass gives a rate of 2, so a 0.1 s step advances progress by 0.2. A zero length
    // stores 0 and is handled separately in StepSlow.
    h.rate = c.duration > 0 ? 1.0f / c.duration : 0.0f;
    h.flags = FlagsOf(c);
    return h;
}

detail::TweenWarm TweenManager::MakeWarm(const TweenCore& c) {
    detail::TweenWarm w;
    w.owner = c.owner;
    // The current pass is not counted: 3 loops leave 2.
    w.passesLeft = c.Infinite() ? -1 : c.loops - 1;
    return w;
}

void TweenManager::RefreshHot(TweenCore& c, bool loopsChanged) {
    // Parts of a sequence have no pool entry to refresh. A Done tween must keep its kDead flag,
    // which SetHot would overwrite.
    if (!c.pool || c.state == TweenState::Done) {
        return;
    }
    // Has to come first, so that the reads and writes below go to the pool the tween ends up in.
    if (!c.pool->Fits(c)) {
        c.pool->Transfer(c);
    }
    TweenHot old = c.pool->HotOf(c);
    TweenHot fresh = MakeHot(c);
    fresh.progress = old.progress;
    // The sign bit is tested instead of rate < 0 because a zero-length yoyo carries its direction
    // as -0.0.
    if (std::signbit(old.rate)) {
        fresh.rate = -fresh.rate; // still in a backward pass
    }
    c.pool->SetHot(c, fresh);
    detail::TweenWarm& w = c.pool->WarmOf(c);
    w.owner = c.owner;
    // The remaining passes are running state. Only SetLoops resets them; a change of ease or owner
    // halfway must not start the count again.
    if (loopsChanged) {
        w.passesLeft = MakeWarm(c).passesLeft;
    }
}

// --- Pools ------------------------------------------------------------------------------------

namespace detail {

namespace {

// Forced inline so that each caller compiles the loop with its own instruction set; a shared
// out-of-line copy would lose the wide vectors.
template <Ease E>
[[gnu::always_inline]] inline void PrepareBody(float* progress, const float* rate, float* previous, float* eased,
                                               size_t count, float dt) {
    for (size_t i = 0; i < count; ++i) {
        float r = rate[i];
        float before = progress[i];
        // Progress rises in both directions, since the sign of the rate only tells which way the
        // pass runs.
        float p = before + dt * std::fabs(r);
        previous[i] = before;
        progress[i] = p;
        // Backward passes run 1 - p: |1 - p| for them, |0 - p| otherwise. No branch, so that the loop
        // vectorises and yoyos that turn in no particular order cost nothing extra. Only tweens that
        // stay inside their pass use the value, so p < 1 and no clamp is needed.
        float back = r < 0.0f ? 1.0f : 0.0f;
        // At p = 0.3 a backward pass evaluates the curve at |1 - 0.3| = 0.7, a forward one at |0 -
        // 0.3| = 0.3.
        eased[i] = Curve<E>(std::fabs(back - p));
    }
}

template <Ease E>
void PrepareChunk(float* progress, const float* rate, float* previous, float* eased, size_t count, float dt) {
    PrepareBody<E>(progress, rate, previous, eased, count, dt);
}

// The same loop in wider vectors where the processor has them (no fused multiply-add, so that the
// values do not depend on the machine).
template <Ease E>
[[gnu::target("avx2")]] void PrepareChunkWide(float* progress, const float* rate, float* previous, float* eased,
                                              size_t count, float dt) {
    PrepareBody<E>(progress, rate, previous, eased, count, dt);
}

// Entry i is the loop compiled for the Ease with value i, so the curves must be numbered from 0 to
// kEaseCount - 1 without gaps.
template <int32_t... I> constexpr auto MakePrepareTable(std::integer_sequence<int32_t, I...>) {
    return std::array<PrepareFn, sizeof...(I)>{&PrepareChunk<static_cast<Ease>(I)>...};
}
template <int32_t... I> constexpr auto MakeWidePrepareTable(std::integer_sequence<int32_t, I...>) {
    return std::array<PrepareFn, sizeof...(I)>{&PrepareChunkWide<static_cast<Ease>(I)>...};
}

constexpr auto kPrepare = MakePrepareTable(std::make_integer_sequence<int32_t, kEaseCount>());
constexpr auto kPrepareWide = MakeWidePrepareTable(std::make_integer_sequence<int32_t, kEaseCount>());

} // namespace

PrepareFn PrepareFor(Ease ease) {
    // The index is not checked here; SetEase keeps it in range by turning unknown values into
    // Linear.
    return (__builtin_cpu_supports("avx2") ? kPrepareWide : kPrepare)[static_cast<size_t>(ease)];
}

// A pool holds tweens of one curve, so the prepare function is chosen once here, and a tween that
// changes its ease has to change pools.
TrackPoolBase::TrackPoolBase(TweenManager& manager, UpdateMode group, Ease ease, bool unscaled)
    : manager_(manager), group_(group), ease_(ease), unscaled_(unscaled), prepare_(PrepareFor(ease)) {}

// Appends to part 1, the pending part; part 0 is the main one. The core itself is not stored here:
// the caller must add it to cores_[1], at the index noted below, to keep the arrays the same
// length.
void TrackPoolBase::AddState(TweenCore& core, const TweenHot& hot, const TweenWarm& warm) {
    core.pool = this;
    core.pending = true;
    core.index = static_cast<uint32_t>(cores_[1].size());
    progress_[1].push_back(hot.progress);
    rate_[1].push_back(hot.rate);
    flags_[1].push_back(hot.flags);
    warm_[1].push_back(warm);
}

// There must be a core at from, because its index is rewritten to follow the move.
void TrackPoolBase::MoveState(int part, size_t from, size_t to) {
    progress_[part][to] = progress_[part][from];
    rate_[part][to] = rate_[part][from];
    flags_[part][to] = flags_[part][from];
    warm_[part][to] = warm_[part][from];
    // Assigning the unique_ptr destroys a core still held at to, so one that should live on must
    // be moved out beforehand.
    cores_[part][to] = std::move(cores_[part][from]);
    cores_[part][to]->index = static_cast<uint32_t>(to);
}

// Shrinking destroys the cores that are still owned in the cut-off tail.
void TrackPoolBase::ResizeState(int part, size_t size) {
    progress_[part].resize(size);
    rate_[part].resize(size);
    flags_[part].resize(size);
    warm_[part].resize(size);
    cores_[part].resize(size);
}

// Leaves an empty core pointer at i in the pending part; removing that entry is up to the caller.
void TrackPoolBase::PromoteState(size_t i) {
    TweenCore& c = *cores_[1][i];
    c.pending = false;
    c.index = static_cast<uint32_t>(cores_[0].size());
    progress_[0].push_back(progress_[1][i]);
    rate_[0].push_back(rate_[1][i]);
    flags_[0].push_back(flags_[1][i]);
    warm_[0].push_back(warm_[1][i]);
    cores_[0].push_back(std::move(cores_[1][i]));
}

} // namespace detail

// --- Frame loop -------------------------------------------------------------------------------

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
    // A running animation changes what it animates, whatever that is.
    if (ActiveCount() > 0) {
        // Marked before the pass, so a tween that finishes in this very step still counts as a
        // change.
        MarkVisualChange();
    }
    RunPass(UpdateMode::Normal, scaledDelta, unscaledDelta);
}

void TweenManager::FixedUpdate(float fixedDelta) {
    // Both clocks get the fixed step, so ignoring the time scale makes no difference here.
    RunPass(UpdateMode::Fixed, fixedDelta, fixedDelta);
}

void TweenManager::ManualUpdate(float scaledDelta, float unscaledDelta) {
    RunPass(UpdateMode::Manual, scaledDelta, unscaledDelta);
}

void TweenManager::RunPass(UpdateMode group, float scaled, float unscaled) {
    auto g = static_cast<int32_t>(group);
    // The guard is per clock: a callback may still run another clock's pass, which nests inside
    // this one and skips maintenance because depth_ is raised.
    if (passing_[g]) {
        return; // a callback of this pass asked for the same pass again
    }
    // At a greater depth an outer pass or KillMatching may still hold pointers and indices into
    // the pools.
    if (depth_ == 0) {
        Maintain();
    }
    passing_[g] = true;
    {
        DepthScope scope(depth_);
        // Pools made during the pass hold only new tweens, which wait for the next frame anyway.
        size_t poolCount = groups_[g].size();
        // Goes by index because a callback may add a pool to this group, and that can reallocate
        // the vector.
        for (size_t p = 0; p < poolCount; ++p) {
            TrackPoolBase* pool = groups_[g][p];
            pool->Step(pool->Size(), scaled, unscaled);
        }
    }
    passing_[g] = false;
    if (depth_ == 0) {
        Maintain();
    }
}

void TweenManager::Maintain() {
    for (auto& pool : pools_) {
        if (pool->NeedsMaintenance()) {
            pool->Maintain(graveyard_, engine_.FrameCount());
        }
    }
    // Freed last: a dead tween's captured state may do anything when it goes.
    auto dead = std::move(graveyard_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly before
    // destructors can run code that uses it.
    graveyard_.clear();
    // Keeps a destructor that triggers another pass from entering Maintain while these cores are
    // being destroyed.
    DepthScope scope(depth_);
    dead.clear();
}

void TweenManager::StepSlow(TrackPoolBase& pool, size_t i, float scaled, float unscaled) {
    TweenCore* core = pool.CoreAt(i);
    // A callback earlier in the same pass may have ended this tween; its entry stays in place
    // until maintenance.
    if (!core || !Live(*core)) {
        return;
    }
    TweenCore& c = *core;
    // Asked after anything that can run user code. The tween may have been killed, or a changed
    // setting may have moved it to another pool, and then index i no longer belongs to it.
    auto here = [&] { return c.state == TweenState::Playing && c.pool == &pool; };
    if (c.ownerChecked && !engine_.IsObjectAlive(c.owner)) {
        EndSilently(c);
        return;
    }
    float dt = c.unscaled ? unscaled : scaled;
    if (!c.Started()) {
        if (c.delayLeft > 0) {
            c.delayLeft -= dt;
            if (c.delayLeft > kTimeEpsilon) {
                return;
            }
            // Time beyond the delay goes into the first pass: with 0.05 s left, a 0.08 s step
            // leaves 0.03 s. A remainder within the tolerance gives 0, not a negative step.
            dt = std::max(0.0f, -c.delayLeft);
            c.delayLeft = 0;
        }
        // The start values are read only now, after the delay, so the animation leaves from
        // wherever the target is at this moment.
        if (!pool.Begin(c)) {
            EndSilently(c);
            return;
        }
        // Set before OnStart runs, because RunCallback reports whether the tween is still Playing.
        c.state = TweenState::Playing;
        if (c.onStart && (!RunCallback(c, &TweenCore::onStart) || !here())) {
            return;
        }
    }

    // These stay put during a pass: the main part of a pool never grows or moves while one runs.
    float& progress = pool.ProgressAt(i);
    float& rate = pool.RateAt(i);
    detail::TweenWarm& w = pool.WarmAt(i);
    bool yoyo = c.loopType == LoopType::Yoyo;
    auto nextPass = [&] {
        // An endless tween holds -1, which is never counted down.
        if (w.passesLeft > 0) {
            --w.passesLeft;
        }
        if (yoyo) {
            rate = -rate;
        }
    };
    bool zeroLength = c.duration <= kTimeEpsilon;
    // A zero length may have rate 0 and would never advance, so it goes straight to the end of its
    // pass.
    float p = zeroLength ? 1.0f : progress + dt * std::fabs(rate);
    int32_t crossed = 0;
    // A step may cross several passes: a 0.5 s tween with 3 loops and a 1.2 s step has p = 2.4,
    // crosses two passes and stands at 0.4 in the third.
    while (p >= 1.0f - detail::kProgressEpsilon) {
        if (w.passesLeft == 0) {
            // The direction of the last pass decides which end the tween stops on; time left over
            // is dropped.
            Finish(c, std::signbit(rate));
            return;
        }
        if (c.timeline) {
            // A sequence plays each pass out in full, so that its parts complete; the step below then
            // takes it back to the start of a restart.
            GotoTimeline(c, std::signbit(rate) ? 0.0f : c.timeline->end);
            // Callbacks of the parts just played may have killed the sequence or changed its pool.
            if (!here()) {
                return;
            }
        }
        nextPass();
        if (zeroLength) {
            // p stays 1 here, so the step applies the end of the pass just entered.
            break; // a looping zero-length tween takes one pass per step
        }
        p -= 1.0f;
        // Long steps on short loops would spin here. With p = 1000.5 left on an endless tween,
        // 1000 passes are skipped and 0.5 remains; a finite one skips at most its remaining passes
        // and then finishes at the top of the loop.
        if (++crossed >= kMaxPassesPerStep && p >= 1.0f) {
            auto skip = static_cast<int32_t>(p);
            if (w.passesLeft >= 0) {
                skip = std::min(skip, w.passesLeft);
                w.passesLeft -= skip;
            }
            // An even number of skipped passes leaves a yoyo facing the same way.
            if (yoyo && (skip & 1)) {
                rate = -rate;
            }
            p -= static_cast<float>(skip);
        }
    }
    // Stored before RefreshHot, which copies the progress from the pool.
    progress = p;
    // A tween that started in this step gets its kFast flag here. The call may also move it to
    // another pool, hence the check that follows.
    RefreshHot(c);
    if (!here()) {
        return;
    }
    if (std::signbit(rate)) {
        p = 1.0f - p;
    }
    // False means the target is gone, and the tween ends without its completion callback.
    if (!pool.Apply(c, EvaluateEase(c.ease, p))) {
        EndSilently(c);
        return;
    }
    if (c.onUpdate && here()) {
        RunCallback(c, &TweenCore::onUpdate);
    }
}

void TweenManager::Finish(TweenCore& c, bool backwards) {
    c.state = TweenState::Completing;
    // Done before any value or callback runs, so handles already read as inactive when user code
    // sees the end of the tween.
    ReleaseSlot(c);
    if (c.pool) {
        c.pool->ProgressOf(c) = 1.0f;
    }
    bool applied;
    {
        DepthScope scope(depth_);
        // The exact end, 0 or 1, is applied without going through the curve.
        applied = ApplyCore(c, backwards ? 0.0f : 1.0f);
    }
    if (!applied) {
        MarkDead(c);
        return;
    }
    if (c.onUpdate) {
        RunCallback(c, &TweenCore::onUpdate);
    }
    // Marked before OnComplete, so the callback finds the tween finished.
    MarkDead(c);
    if (c.onComplete) {
        RunCallback(c, &TweenCore::onComplete);
    }
}

bool TweenManager::CompleteNow(TweenCore& c) {
    // A part of a sequence cannot be completed by itself; its sequence decides when it ends.
    if (!Live(c) || c.parent) {
        return false;
    }
    bool started = c.Started();
    c.state = TweenState::Completing;
    ReleaseSlot(c);
    bool ok = true;
    {
        DepthScope scope(depth_);
        try {
            // A tween completed while waiting still has to record its start values. The rest of
            // its delay is skipped and OnStart does not run.
            if (!started) {
                ok = BeginCore(c);
            }
            // An endless tween ends on its end values.
            ok = ok && ApplyCore(c, EndsReversed(c) ? 0.0f : 1.0f);
        } catch (const std::exception& e) {
            Log::Exception(e);
            // A failure here still ends the tween below, but without the completion callback.
            ok = false;
        } catch (...) {
            Log::Error("Unknown failure while completing a tween");
            ok = false;
        }
    }
    MarkDead(c);
    if (ok && c.onComplete) {
        RunCallback(c, &TweenCore::onComplete);
    }
    return true;
}

bool TweenManager::BeginCore(TweenCore& c) {
    // A stand-alone tween has its binding in the pool; a sequence part has none there and carries
    // it boxed.
    return c.pool ? c.pool->Begin(c) : c.boxed->Begin();
}

bool TweenManager::ApplyCore(TweenCore& c, float eased) {
    return c.pool ? c.pool->Apply(c, eased) : c.boxed->Apply(eased);
}

bool TweenManager::RunCallback(TweenCore& c, std::function<void()> TweenCore::*callback) {
    // Taken out while it runs, so that a callback that replaces itself does not destroy itself.
    std::function<void()> fn = std::move(c.*callback);
    {
        DepthScope scope(depth_);
        Engine::Guarded(fn);
    }
    // Put back only if the callback did not install a successor while it ran.
    if (!(c.*callback)) {
        c.*callback = std::move(fn);
    }
    // For a part this says nothing about its sequence, so EvaluatePart checks the sequence's own
    // state after each callback.
    return c.state == TweenState::Playing;
}

void TweenManager::EndSilently(TweenCore& c) {
    if (c.state == TweenState::Done) {
        return;
    }
    ReleaseSlot(c);
    MarkDead(c);
}

void TweenManager::Fail(TweenCore* c, const std::exception* error) {
    if (error) {
        Log::Exception(*error);
    } else {
        Log::Error("Unknown failure in a tween");
    }
    if (c) {
        EndSilently(*c);
    }
}

void TweenManager::MarkDead(TweenCore& c) {
    c.state = TweenState::Done;
    if (c.pool) {
        // Replaces all the flags, so kFast goes as well; the entry becomes a hole that maintenance
        // clears.
        c.pool->FlagsOf(c) = detail::kDead;
        c.pool->MarkHole();
    }
}

void TweenManager::ReleaseSlot(TweenCore& c) {
    if (c.slot == TweenCore::kNoSlot) {
        return;
    }
    Slot& s = slots_[c.slot];
    s.core = nullptr;
    // Raising the generation cuts off every handle to this tween. 0 is left out on wrap-around
    // because it marks an empty handle.
    if (++s.generation == 0) {
        s.generation = 1;
    }
    freeSlots_.push_back(c.slot);
    c.slot = TweenCore::kNoSlot;
}

// --- Kill and queries -------------------------------------------------------------------------

template <class Pred> int32_t TweenManager::KillMatching(Pred&& pred, bool complete) {
    // Keeps the collected pointers valid while completion callbacks run, as no core is freed at a
    // raised depth.
    DepthScope scope(depth_);
    std::vector<TweenCore*> matches;
    for (auto& pool : pools_) {
        pool->ForEachCore([&](TweenCore& c) {
            if (Live(c) && pred(c)) {
                matches.push_back(&c);
            }
        });
    }
    // Tweens end in the order they were made. They are collected first because callbacks may add
    // tweens to the pools being walked.
    std::sort(matches.begin(), matches.end(), [](TweenCore* a, TweenCore* b) { return a->serial < b->serial; });
    int32_t count = 0;
    for (TweenCore* c : matches) {
        // An earlier completion may have ended this one already.
        if (!Live(*c)) {
            continue;
        }
        ++count;
        if (complete) {
            CompleteNow(*c);
        } else {
            EndSilently(*c);
        }
    }
    return count;
}

int32_t TweenManager::Kill(const Object& owner, bool complete) {
    ObjectId id = owner.Id();
    // Only tweens in pools are searched, so a part of a sequence is not found by its own owner;
    // the sequence has to match.
    return KillMatching([id](const TweenCore& c) { return c.owner == id; }, complete);
}

int32_t TweenManager::Kill(std::string_view id, bool complete) {
    return KillMatching([id](const TweenCore& c) { return c.id == id; }, complete);
}

int32_t TweenManager::KillAll(bool complete) {
    return KillMatching([](const TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(const Object& owner) {
    bool found = false;
    ObjectId id = owner.Id();
    for (auto& pool : pools_) {
        pool->ForEachCore([&](TweenCore& c) { found = found || (Live(c) && c.owner == id); });
    }
    return found;
}

bool TweenManager::IsTweening(std::string_view id) {
    bool found = false;
    for (auto& pool : pools_) {
        pool->ForEachCore([&](TweenCore& c) { found = found || (Live(c) && c.id == id); });
    }
    return found;
}

int32_t TweenManager::ActiveCount() {
    int32_t count = 0;
    // Counted afresh on each call by walking every pool, waiting tweens included.
    for (auto& pool : pools_) {
        pool->ForEachCore([&](TweenCore& c) { count += Live(c) ? 1 : 0; });
    }
    return count;
}

// --- Sequences --------------------------------------------------------------------------------

bool TweenManager::BeginTimeline(TweenCore& sequence) {
    Timeline& tl = *sequence.timeline;
    tl.order.resize(tl.parts.size());
    for (uint32_t i = 0; i < tl.order.size(); ++i) {
        tl.order[i] = i;
    }
    // Stable, so parts with the same start time play in the order they were added.
    std::stable_sort(tl.order.begin(), tl.order.end(),
                     [&](uint32_t a, uint32_t b) { return tl.parts[a].start < tl.parts[b].start; });
    tl.position = 0;
    return true;
}

void TweenManager::GotoTimeline(TweenCore& sequence, float position) {
    Timeline& tl = *sequence.timeline;
    float from = tl.position;
    // Updated before the parts run, so their callbacks see the new position.
    tl.position = position;
    auto killed = [&] { return sequence.state == TweenState::Done; };
    if (position >= from) {
        // Forwards, by start time: a part that follows another on the same value starts from its end.
        for (uint32_t idx : tl.order) {
            SequencePart& part = tl.parts[idx];
            // The order is sorted by start, so every later part is still ahead too.
            if (position < part.start - kTimeEpsilon) {
                break;
            }
            // A finished part is not applied again, which keeps it from overwriting a later part
            // that animates the same value.
            if (part.gone || part.done) {
                continue;
            }
            EvaluatePart(sequence, part, std::clamp(position - part.start, 0.0f, part.span), true);
            if (killed()) {
                return;
            }
        }
        return;
    }
    // Backwards, latest start first, touching only the parts this pass has reached.
    for (auto it = tl.order.rbegin(); it != tl.order.rend(); ++it) {
        SequencePart& part = tl.parts[*it];
        if (part.gone || !part.entered) {
            continue;
        }
        if (part.done && position >= part.start + part.span) {
            continue;
        }
        // Take parts at 0..1 s and 1..2 s and a move from 2 back to 0.5: the second part gets
        // local 0 and returns to its start values, then the first gets 0.5 and has the last word
        // on a shared value.
        float local = std::clamp(position - part.start, 0.0f, part.span);
        EvaluatePart(sequence, part, local, false);
        if (killed()) {
            return;
        }
        // Reopened, so the next forward run plays the part and its OnComplete again.
        if (local < part.span - kTimeEpsilon) {
            part.done = false;
        }
        // Back at or before its start, the part counts as not entered, and OnStart runs again the
        // next time.
        if (position <= part.start + kTimeEpsilon) {
            part.entered = false;
        }
    }
}

void TweenManager::EvaluatePart(TweenCore& sequence, SequencePart& part, float local, bool forward) {
    TweenCore& k = *part.core;
    auto killed = [&] { return sequence.state == TweenState::Done; };
    bool atEnd = local >= part.span - kTimeEpsilon;
    // Inside the part's own delay nothing is applied going forwards; going backwards, a part that
    // had started returns to its start values.
    if (local < k.delay - kTimeEpsilon && !atEnd) {
        if (!forward && k.Started() && !k.boxed->Apply(0.0f)) {
            part.gone = true;
        }
        return;
    }
    try {
        // Start values are recorded once, the first time the part is reached, and serve all later
        // passes of the sequence.
        if (!k.Started()) {
            if (!k.boxed->Begin()) {
                part.gone = true;
                return;
            }
            k.state = TweenState::Playing;
        }
        if (forward && !part.entered) {
            part.entered = true;
            if (k.onStart) {
                RunCallback(k, &TweenCore::onStart);
                if (killed()) {
                    return;
                }
            }
        }
        float u = std::max(0.0f, local - k.delay);
        // Defaults for the end of the part: the last pass at full progress.
        int32_t pass = k.loops - 1;
        float progress = 1.0f;
        if (k.duration > kTimeEpsilon && !atEnd) {
            // With delay 0.5, duration 1 and local 1.75, u is 1.25: pass 1 at progress 0.25, which
            // a yoyo mirrors to 0.75.
            auto whole = static_cast<int32_t>(std::floor(u / k.duration));
            // Rounding can put whole at the loop count just before the end; the defaults above
            // then hold.
            if (whole < k.loops) {
                pass = whole;
                progress = (u - static_cast<float>(whole) * k.duration) / k.duration;
            }
        }
        if (k.loopType == LoopType::Yoyo && (pass & 1)) {
            progress = 1.0f - progress;
        }
        if (!k.boxed->Apply(EvaluateEase(k.ease, progress))) {
            part.gone = true;
            return;
        }
    } catch (const std::exception& e) {
        Log::Exception(e);
        // Only this part drops out; the rest of the sequence plays on.
        part.gone = true;
        return;
    }
    if (k.onUpdate) {
        RunCallback(k, &TweenCore::onUpdate);
        if (killed()) {
            return;
        }
    }
    if (forward && atEnd && !part.done) {
        part.done = true;
        if (k.onComplete) {
            RunCallback(k, &TweenCore::onComplete);
        }
    }
}

void TweenManager::AddPart(TweenCore& sequence, const Tween& part, std::optional<float> at, bool join) {
    if (sequence.Started()) {
        throw InvalidOperationException("A sequence cannot change once it has started");
    }
    TweenCore* p = Resolve(part);
    // Also reached when the same tween is added twice, since the first time releases its slot.
    if (!p) {
        Log::Warning("An inactive tween cannot be added to a sequence");
        return;
    }
    if (p == &sequence || p->timeline) {
        throw ArgumentException("A sequence cannot hold a sequence");
    }
    if (p->Started()) {
        throw InvalidOperationException("A tween that has started cannot be added to a sequence");
    }
    // The binding is taken out first, while the core's pool and index still locate it.
    std::unique_ptr<detail::TweenTrack> track = p->pool->Extract(*p);
    std::unique_ptr<TweenCore> owned = p->pool->Release(*p);
    // From here the part's own handle reads as inactive, so it can no longer be changed or killed
    // on its own.
    ReleaseSlot(*owned);
    owned->boxed = std::move(track);
    owned->parent = &sequence;
    if (owned->Infinite()) {
        Log::Warning("A part of a sequence cannot loop without end; it plays once");
        owned->loops = 1;
    }
    Timeline& tl = *sequence.timeline;
    SequencePart entry;
    // After a 1 s part, a joined part starts with it at 0, while an appended one starts at 1.
    entry.start = join ? tl.lastStart : at.value_or(tl.end);
    entry.start = std::max(0.0f, entry.start);
    // A 0.2 s delay and two loops of 0.5 s span 1.2 s; the delay counts once, not per loop.
    entry.span = owned->delay + owned->duration * static_cast<float>(owned->loops);
    entry.core = std::move(owned);
    tl.lastStart = entry.start;
    tl.end = std::max(tl.end, entry.start + entry.span);
    tl.parts.push_back(std::move(entry));
    // The sequence's rate derives from its duration, so the pool is refreshed after each added
    // part.
    sequence.duration = tl.end;
    RefreshHot(sequence);
}

void TweenManager::AddInterval(TweenCore& sequence, float seconds) {
    if (sequence.Started()) {
        throw InvalidOperationException("A sequence cannot change once it has started");
    }
    // lastStart is left alone, so a part joined after an interval still starts with the previous
    // part.
    sequence.timeline->end += std::max(0.0f, seconds);
    sequence.duration = sequence.timeline->end;
    RefreshHot(sequence);
}

// --- Handles ----------------------------------------------------------------------------------

TweenCore* TweenManager::Resolve(const Tween& handle) {
    if (handle.generation_ == 0 || handle.slot_ >= slots_.size()) {
        return nullptr;
    }
    const Slot& s = slots_[handle.slot_];
    // A differing generation means the slot was released, and perhaps reused, since the handle was
    // made.
    if (s.generation != handle.generation_ || !s.core || !Live(*s.core)) {
        return nullptr;
    }
    return s.core;
}

void TweenManager::SetEase(TweenCore& c, Ease ease) {
    auto i = static_cast<int32_t>(ease);
    c.ease = i >= 0 && i < kEaseCount ? ease : Ease::Linear;
    RefreshHot(c);
}

void TweenManager::SetDelay(TweenCore& c, float seconds) {
    c.delay = std::max(0.0f, seconds);
    // Once the tween has started, a new delay no longer holds it back.
    if (!c.Started()) {
        c.delayLeft = c.delay;
    }
    RefreshHot(c);
}

void TweenManager::SetLoops(TweenCore& c, int32_t count, LoopType type) {
    // 0 becomes 1 and any negative count becomes -1, the endless form.
    c.loops = count < 0 ? -1 : std::max(1, count);
    c.loopType = type;
    // Restarts the count: set during play, the current pass becomes the first of the new number.
    RefreshHot(c, true);
}

void TweenManager::SetUpdate(TweenCore& c, UpdateMode mode, bool ignoreTimeScale) {
    c.mode = mode;
    c.unscaled = ignoreTimeScale;
    RefreshHot(c);
}

void TweenManager::SetOwner(TweenCore& c, const Object& owner) {
    c.owner = owner.Id();
    // Makes StepSlow check this owner at each step, besides the target the binding watches itself.
    c.ownerChecked = true;
    RefreshHot(c);
}

void TweenManager::SetCallback(TweenCore& c, std::function<void()> TweenCore::*callback, std::function<void()> fn) {
    c.*callback = std::move(fn);
    // Adding OnUpdate has to clear kFast, or the inline path would step the tween without calling
    // it.
    RefreshHot(c);
}

} // namespace engine
