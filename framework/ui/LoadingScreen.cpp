/*
 * Covers the screen during a scene change by loading the scene with its activation held back. Load
 * empties the pools and starts one of two routines: LaunchingRoutine_ drives a progress bar, while
 * LoadSceneRoutine_ pauses the game behind an animated cover. Both wait for the minimum time, the
 * load and the optional condition, then release the scene. The loading_ flag outlives a successful
 * routine: OnLoadingFinished clears it when the cover is gone, and Abandon_ clears it when a load
 * fails.
 */
#include "framework/ui/LoadingScreen.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "framework/data_storage/GameData.h"
#include "framework/object_pooling/Pools.h"

namespace Sorvane::UI {

namespace {

/// None for an unknown scene, which the engine has logged.
std::shared_ptr<engine::SceneLoadOperation> StartHeldLoad(const std::string& scene) {
    std::shared_ptr<engine::SceneLoadOperation> operation = engine::Engine::Current().LoadSceneAsync(scene);
    if (operation) {
        // While activation is held, both routines treat a progress of 0.9 as fully loaded.
        operation->SetAllowSceneActivation(false);
    }
    return operation;
}

/// The engine evaluates the condition outside the routine; a failure in it ends the wait and is kept in
/// `failure` for the waiting routine to rethrow.
engine::WaitUntil LaunchWait(std::function<bool()> condition, std::exception_ptr* failure) {
    // The failure pointer must outlive the wait; both callers keep its target in their coroutine
    // frame beside the awaiter.
    return engine::WaitUntil([condition = std::move(condition), failure] {
        try {
            return condition();
        } catch (...) {
            *failure = std::current_exception();
            return true;
        }
    });
}

// The in-game load sets the time scale to 0, where a tween on scaled time would stand still.
engine::Tween Unscaled(engine::Tween tween) {
    tween.SetUpdate(engine::UpdateMode::Normal, true);
    return tween;
}

} // namespace

void LoadingScreen::OnCreate() {
    engine::KeepAlive(GetGameObject());
}

void LoadingScreen::OnStart() {
    // Counted in memory only; the next save writes it.
    DataStorage::GameData::SetGameSessionCount(DataStorage::GameData::GameSessionCount() + 1);
}

void LoadingScreen::Load(const Events::LoadingScreenData& data) {
    engine::KeepAlive(GetGameObject());
    pools->DespawnAll();
    pools->DestroyAll();
    if (data.IsLaunching) {
        Launching(data.Scene, data.MinLoadTime, data.LaunchCondition);
    } else {
        LoadScene(data.Scene, data.MinLoadTime, data.LaunchCondition);
    }
}

void LoadingScreen::Launching(const std::string& scene, float minLoadTime, std::function<bool()> launchCondition) {
    StartRoutine(LaunchingRoutine_(scene, minLoadTime, std::move(launchCondition)));
}

void LoadingScreen::LoadScene(const std::string& scene, float minLoadTime, std::function<bool()> launchCondition) {
    StartRoutine(LoadSceneRoutine_(scene, minLoadTime, std::move(launchCondition)));
}

// Parameters are taken by value, since the coroutine runs on after the caller's references may
// have ended.
engine::Routine LoadingScreen::LaunchingRoutine_(std::string scene, float minLoadTime,
                                                 std::function<bool()> launchCondition) {
    // Checked before anything is changed, so a dropped request leaves the running load's panels
    // and flags alone.
    if (loading_) {
        co_return;
    }
    loading_ = true;
    std::shared_ptr<engine::SceneLoadOperation> operation;
    try {
        canvas->GetGameObject().SetActive(true);
        launching->SetActive(true);
        loading->SetActive(false);
        operation = StartHeldLoad(scene);
        if (!operation) {
            Abandon_(false);
            co_return;
        }
        float t = 0;
        while (t < minLoadTime || operation->Progress() < 0.9f) {
            t += engine::Time::UnscaledDeltaTime();
            // The slower of time and loading sets the bar. With a minimum of 2 s, t = 1 and a
            // progress of 0.9 give min(0.5, 1), shown as 50%; t = 3 and a progress of 0.45 give
            // min(1.5, 0.5), again 50%.
            float v = std::min(t / minLoadTime, operation->Progress() / 0.9f);
            progress->SetValue(v);
            txtLoading->SetText(engine::Format("{0:N0}%", v * 100));
            co_await engine::NextFrame();
        }
        if (launchCondition) {
            std::exception_ptr failure;
            engine::WaitUntil launchable = LaunchWait(launchCondition, &failure);
            co_await launchable;
            if (failure) {
                // Thrown inside the try block, so a failing condition takes the same path as any
                // other failed step: log, cancel, abandon.
                std::rethrow_exception(failure);
            }
        }
        // The panel stays up at its last value until the new scene reports loading done.
        operation->SetAllowSceneActivation(true);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        if (operation) {
            // The operation may still be held at this point, and no later step would release it.
            operation->Cancel();
        }
        // Passes false because this routine has not touched the time scale.
        Abandon_(false);
    }
}

engine::Routine LoadingScreen::LoadSceneRoutine_(std::string scene, float minLoadTime,
                                                 std::function<bool()> launchCondition) {
    if (loading_) {
        co_return;
    }
    loading_ = true;
    // Saved only after the loading_ check; a second request during a load would otherwise save the
    // paused 0 and restore that.
    _timeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
    std::shared_ptr<engine::SceneLoadOperation> operation;
    try {
        canvas->GetGameObject().SetActive(true);
        launching->SetActive(false);
        loading->SetActive(true);
        logo->SetLocalScale({10, 10, 10});
        canvasGroup->SetAlpha(0);
        // Clears a pulse or fade left from an earlier load. It has to come before the intro, which
        // has the same owner and would be killed too.
        engine::Tweens::Kill(*this);

        engine::Ref<LoadingScreen> self(this);
        engine::Tween intro = Unscaled(engine::Tweens::Float(0, 1, 1,
                                                             [self](float x) {
                                                                 x = engine::Mathf::Clamp01(x);
                                                                 self->canvasGroup->SetAlpha(x);
                                                                 // The logo shrinks while the cover fades in: 2.5 at
                                                                 // x = 0, 1.9 at 0.4, 1 at the end.
                                                                 float s = 2.5f - 1.5f * x;
                                                                 self->logo->SetLocalScale({s, s, s});
                                                             }))
                                  .SetOwner(*this)
                                  .OnComplete([self] {
                                      // Loops without end, until OnLoadingFinished or Abandon_
                                      // kills the tweens of this owner.
                                      Unscaled(engine::Tweens::Scale(*self->logo, 1.1f, 0.5f))
                                          .SetEase(engine::Ease::InQuad)
                                          .SetLoops(-1, engine::LoopType::Yoyo)
                                          .SetOwner(*self);
                                  });
        // Awaiters are named locals: g++ 12 destroys temporaries of a co_await expression twice.
        engine::WaitUntil introEnded = intro.WaitForCompletion();
        co_await introEnded;

        // Begins only when the cover is opaque. The minimum time is counted from here, so with a
        // minimum of 2 s the one-second intro makes it about 3 s in all.
        operation = StartHeldLoad(scene);
        if (!operation) {
            Abandon_(true);
            co_return;
        }
        float t = 0;
        while (t < minLoadTime || operation->Progress() < 0.9f) {
            // Unscaled, because the time scale is 0 here and scaled time would never reach the
            // minimum.
            t += engine::Time::UnscaledDeltaTime();
            co_await engine::NextFrame();
        }
        if (launchCondition) {
            std::exception_ptr failure;
            engine::WaitUntil launchable = LaunchWait(launchCondition, &failure);
            co_await launchable;
            if (failure) {
                std::rethrow_exception(failure);
            }
        }
        operation->SetAllowSceneActivation(true);
        // Restored here and not when the cover goes, so time runs again while the screen is still
        // covered.
        engine::Time::SetTimeScale(_timeScale);
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        if (operation) {
            operation->Cancel();
        }
        Abandon_(true);
    }
}

void LoadingScreen::Abandon_(bool inGame) {
    // A load that cannot go on must not leave the game covered, paused and refusing requests.
    if (inGame) {
        // Only an in-game load has saved a scale; after a launching load the field could hold an
        // older value.
        engine::Time::SetTimeScale(_timeScale);
    }
    engine::Tweens::Kill(*this);
    loading_ = false;
    if (canvas) {
        canvas->GetGameObject().SetActive(false);
    }
}

void LoadingScreen::OnLoadingFinished() {
    // In the hierarchy: a panel left switched on under the idle, inactive canvas does not count.
    if (!loading->ActiveInHierarchy()) {
        // The launching panel has no fade-out, so the screen is uncovered at once.
        loading_ = false;
        canvas->GetGameObject().SetActive(false);
        return;
    }
    // Ends the pulse where it stands; the logo grows back from there while the cover fades out.
    engine::Tweens::Kill(*this);
    // Read after the kill, so the value is the one the pulse stopped at.
    float s = logo->LocalScale().x;
    engine::Ref<LoadingScreen> self(this);
    Unscaled(engine::Tweens::Float(1, 0, 1,
                                   [self, s](float x) {
                                       x = engine::Mathf::Clamp01(x);
                                       self->canvasGroup->SetAlpha(x);
                                       // x runs from 1 down to 0, so the scale starts at s and
                                       // ends at 2.5: with s = 1.1 it is 1.1, then 1.8 at x = 0.5,
                                       // then 2.5.
                                       float scale = 2.5f + x * (s - 2.5f);
                                       self->logo->SetLocalScale({scale, scale, scale});
                                   }))
        .SetOwner(*this)
        .OnComplete([self] {
            // Still set during the one-second fade, so a request made in that time is dropped.
            self->loading_ = false;
            self->canvas->GetGameObject().SetActive(false);
        });
}

} // namespace Sorvane::UI
