#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager;

namespace detail {

class TrackPoolBase;
struct Timeline;

/// Time tolerance when a delay or a sequence part counts as ended, so that sums of frame times that
/// should hit a length exactly (15 x 1/60 s = 0.25 s) do not take an extra frame.
inline constexpr float kTimeEpsilon = 1e-5f;
/// The same for a pass, in progress (0..1) rather than seconds.
inline constexpr float kProgressEpsilon = 1e-5f;

/// A tween's value binding seen through a virtual interface: used for the parts of sequences, which are
/// few and mixed. Stand-alone tweens keep their typed binding in a pool and are called without it.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    /// Records the start values; false when the target is gone.
    virtual bool Begin() = 0;
    /// Sets the values for the eased progress (0 = start, 1 = end); false when the target is gone.
    virtual bool Apply(float eased) = 0;
};

template <class Track> class BoxedTrack final : public TweenTrack {
public:
    explicit BoxedTrack(Track&& track) : track_(std::move(track)) {}
    bool Begin() override { return track_.Begin(); }
    bool Apply(float eased) override { return track_.Apply(eased); }

private:
    Track track_;
};

// Flags of a stand-alone tween in its pool.
/// Playing without per-step callbacks: the update loop may step it inline.
inline constexpr uint8_t kFast = 1;
/// Owned by an object other than its own target; ends when that object is gone.
inline constexpr uint8_t kCheckOwner = 2;
inline constexpr uint8_t kDead = 4;
inline constexpr uint8_t kYoyo = 8;
/// The update loop may start the next pass inline (not a sequence, whose parts must play out).
inline constexpr uint8_t kInlineLoops = 16;

/// What the update loop keeps of a stand-alone tween, gathered for moving it between pools. The pools
/// store these fields in separate arrays, so that a pass reads 9 bytes a tween besides its binding.
struct TweenHot {
    float progress = 0; // into the current pass, 0..1
    /// Progress per second, 1 / pass length; negative in the backward passes of a yoyo.
    float rate = 0;
    uint8_t flags = 0;
};

/// Running state the update loop reads only at the end of a pass or for tweens with a separate owner.
struct TweenWarm {
    ObjectId owner;
    int32_t passesLeft = 0; // after the current one; -1 without end
};

/// Advances the progress of `count` tweens by `dt` seconds, keeping the values it had in `previous`,
/// and writes the curve's value at the new progress (mirrored in backward passes) to `eased`. Only
/// tweens still inside their pass use it.
using PrepareFn = void (*)(float* progress, const float* rate, float* previous, float* eased, size_t count, float dt);

/// The PrepareFn specialised for a curve.
PrepareFn PrepareFor(Ease ease);

enum class TweenState : int32_t {
    /// Made, not yet started (first step or delay still to come).
    Waiting = 0,
    Playing = 1,
    /// Applying its end values and running its completion; no longer reachable.
    Completing = 2,
    /// Killed or completed; freed at the next maintenance.
    Done = 3,
};

/// One tween: its description (what to animate and how; stepping never changes it), then the running
/// state that lives outside the pools (which keep progress and passes) and the binding (which keeps
/// the start values, read at the first step).
struct TweenCore {
    // Description.
    float duration = 0;
    float delay = 0;
    int32_t loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    UpdateMode mode = UpdateMode::Normal;
    bool unscaled = false;
    /// The owner was set explicitly (it may differ from the target the binding checks itself).
    bool ownerChecked = false;
    ObjectId owner;
    std::string id;
    std::function<void()> onStart, onUpdate, onComplete;

    // Running state.
    /// Frame the tween was made in; it first steps in a later frame.
    int64_t createdFrame = 0;
    TweenState state = TweenState::Waiting;
    float delayLeft = 0;

    // Where it lives.
    static constexpr uint32_t kNoSlot = UINT32_MAX;
    uint32_t slot = kNoSlot;
    uint64_t serial = 0;
    TrackPoolBase* pool = nullptr; // stand-alone tweens
    uint32_t index = 0;            // in the pool's main or pending part
    bool pending = true;
    TweenCore* parent = nullptr;        // the sequence holding this part
    std::unique_ptr<TweenTrack> boxed;  // the binding of a sequence part
    std::unique_ptr<Timeline> timeline; // the parts of a sequence

    bool Started() const { return state != TweenState::Waiting; }
    bool Infinite() const { return loops < 0; }
};

/// A part of a sequence and where it sits.
struct SequencePart {
    std::unique_ptr<TweenCore> core;
    float start = 0;
    float span = 0; // delay + duration x loops
    bool entered = false;
    bool done = false;
    bool gone = false;
};

/// The parts of a sequence, and the position the sequence has reached in its current pass.
struct Timeline {
    std::vector<SequencePart> parts;
    /// Part indices by start time (stable), fixed when the sequence starts.
    std::vector<uint32_t> order;
    float end = 0;
    float lastStart = 0;
    float position = 0;
};

} // namespace detail
} // namespace engine
