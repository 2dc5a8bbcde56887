#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace engine {

/// What a particle system does when it stops.
enum class ParticleStopAction : int32_t {
    None = 0,
    /// Tells every enabled IParticleStoppedReceiver behaviour on its object.
    Callback = 1,
    /// Deactivates its object.
    Disable = 2,
    /// Destroys its object at the end of the frame.
    Destroy = 3,
};

/// A particle emitter as a timeline (the particles themselves are the renderer's). It plays for its
/// duration, then stops unless it loops; Stop ends it early. Either way the stop action runs once. It
/// advances in the animation phase, on scaled time unless told otherwise. Deactivating its object stops it
/// quietly (no stop action); with play-on-enable it starts again when the object is shown.
class ParticleSystem : public Behaviour {
public:
    /// Starts from the beginning; does nothing while it plays or while the object is inactive.
    void Play();
    /// Ends playback and runs the stop action; does nothing when it is not playing.
    void Stop();
    bool IsPlaying() const { return playing_; }
    /// Seconds into the current cycle.
    float Time() const { return time_; }
    /// Times playback has started, for tests and headless runs.
    int PlayCount() const { return playCount_; }

    /// Length of one cycle in seconds (negative values count as 0).
    float Duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds < 0 ? 0 : seconds; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool PlayOnEnable() const { return playOnEnable_; }
    void SetPlayOnEnable(bool play) { playOnEnable_ = play; }
    bool UseUnscaledTime() const { return unscaled_; }
    void SetUseUnscaledTime(bool unscaled) { unscaled_ = unscaled; }
    ParticleStopAction StopAction() const { return stopAction_; }
    void SetStopAction(ParticleStopAction action) { stopAction_ = action; }
    /// Sorting order of the particles' renderer.
    int32_t SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int32_t order) { sortingOrder_ = order; }

    /// `dt` seconds of playback.
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Finish();

    float duration_ = 5;
    float time_ = 0;
    bool loop_ = true;
    bool playOnEnable_ = true;
    bool unscaled_ = false;
    bool playing_ = false;
    int playCount_ = 0;
    int32_t sortingOrder_ = 0;
    ParticleStopAction stopAction_ = ParticleStopAction::None;
};

} // namespace engine
