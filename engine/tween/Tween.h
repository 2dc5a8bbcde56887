#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class TweenManager;
namespace detail {
struct TweenCore;
}

/// What a tween does after a pass when it has loops left.
enum class LoopType : int32_t {
    /// Every pass runs from the start value to the end value.
    Restart = 0,
    /// Passes alternate: forwards, then backwards.
    Yoyo = 1,
};

/// Which clock advances a tween.
enum class UpdateMode : int32_t {
    /// The animation phase of each frame, on scaled time (or unscaled time when the tween ignores the time scale).
    Normal = 0,
    /// Each fixed step, by the fixed step.
    Fixed = 1,
    /// Only TweenManager::ManualUpdate.
    Manual = 2,
};

/// Handle to a running tween (a value animation). It reads as inactive once the tween has completed or
/// been killed; every operation on an inactive or empty handle does nothing.
///
/// Settings are meant to be given before the tween's first step, the first update of its clock in a
/// frame after the one it was made in: `Tweens::Move(t, {1, 0, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f)`.
/// Changing the ease or the clock after that moves the tween to other storage, and it may miss a step.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    /// `count` passes in all (1 = play once); -1 loops without end.
    Tween& SetLoops(int32_t count, LoopType type = LoopType::Restart);
    Tween& SetUpdate(UpdateMode mode, bool ignoreTimeScale = false);
    /// Tags the tween with an object: Tweens::Kill(owner) stops it, and it ends silently once the owner is
    /// destroyed. Shortcut tweens are owned by the component they animate until this says otherwise.
    Tween& SetOwner(const Object& owner);
    /// Tags the tween with a text id; tweens may share one.
    Tween& SetId(std::string id);
    /// Runs once, when the tween starts playing (after its delay).
    Tween& OnStart(std::function<void()> callback);
    /// Runs after every step that changed the values.
    Tween& OnUpdate(std::function<void()> callback);
    /// Runs once, when the tween completes (also when it is killed with completing).
    Tween& OnComplete(std::function<void()> callback);

    /// Not completed and not killed.
    bool IsActive() const;
    /// Active and past its first step.
    bool IsPlaying() const;
    /// Stops the tween where it stands, without callbacks; with `complete`, as Complete.
    void Kill(bool complete = false);
    /// Jumps to the end values, then runs the completion callback once.
    void Complete();
    /// `co_await tween.WaitForCompletion()` in a routine: resumes once the tween has completed or been killed.
    WaitUntil WaitForCompletion() const;

    bool IsNone() const { return generation_ == 0; }
    friend bool operator==(const Tween& a, const Tween& b) {
        return a.slot_ == b.slot_ && a.generation_ == b.generation_;
    }

protected:
    friend class TweenManager;
    Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
    /// The current engine's manager and the live tween behind the handle, or nulls.
    std::pair<TweenManager*, detail::TweenCore*> Lookup() const;

    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

} // namespace engine
