#pragma once
#include "engine/tween/Tween.h"

namespace engine {

/// A tween made of tweens placed on a timeline. The parts are given over to the sequence when they are
/// added (their own handles then read as inactive); their update modes and tags no longer count, the
/// sequence's do. Parts must be added before the sequence's first step.
///
/// ```
/// Sequence press = Tweens::NewSequence();
/// press.Append(Tweens::Scale(t, 0.9f, 0.15f)).Append(Tweens::Scale(t, 1.0f, 0.1f)).SetUpdate(UpdateMode::Normal,
/// true);
/// ```
class Sequence : public Tween {
public:
    Sequence() = default;

    /// Places `tween` after everything the sequence holds.
    Sequence& Append(Tween tween);
    /// Places `tween` at the start time of the part added last, so that the two run together.
    Sequence& Join(Tween tween);
    /// Lengthens the sequence by a pause.
    Sequence& AppendInterval(float seconds);
    /// Places `tween` at `time` seconds from the start of the sequence.
    Sequence& Insert(float time, Tween tween);
    /// Length of one pass, in seconds.
    float Duration() const;

    Sequence& SetEase(Ease ease) { return Self(Tween::SetEase(ease)); }
    Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
    Sequence& SetLoops(int32_t count, LoopType type = LoopType::Restart) { return Self(Tween::SetLoops(count, type)); }
    Sequence& SetUpdate(UpdateMode mode, bool ignoreTimeScale = false) {
        return Self(Tween::SetUpdate(mode, ignoreTimeScale));
    }
    Sequence& SetOwner(const Object& owner) { return Self(Tween::SetOwner(owner)); }
    Sequence& SetId(std::string id) { return Self(Tween::SetId(std::move(id))); }
    Sequence& OnStart(std::function<void()> callback) { return Self(Tween::OnStart(std::move(callback))); }
    Sequence& OnUpdate(std::function<void()> callback) { return Self(Tween::OnUpdate(std::move(callback))); }
    Sequence& OnComplete(std::function<void()> callback) { return Self(Tween::OnComplete(std::move(callback))); }

private:
    friend class TweenManager;
    Sequence(uint32_t slot, uint32_t generation) : Tween(slot, generation) {}
    Sequence& Self(Tween&) { return *this; }
};

} // namespace engine
