#include "framework/ui/LoadingScreen.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/base/Exception.h"
#include "engine/base/Format.h"
#include "engine/base/Math.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "framework/data_storage/GameData.h"
#include "framework/object_pooling/Pools.h"

namespace Sorvane::UI {

namespace {

std::shared_ptr<engine::SceneLoadOperation> StartHeldLoad(const std::string& scene) {
    std::shared_ptr<engine::SceneLoadOperation> operation = engine::Engine::Current().LoadSceneAsync(scene);
    if (!operation) {
        // The engine has logged the unknown scene; the load stops here and the screen stays covered.
        throw engine::NullReferenceException("Object reference not set to an instance of an object.");
    }
    operation->SetAllowSceneActivation(false);
    return operation;
}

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

engine::Routine LoadingScreen::LaunchingRoutine_(std::string scene, float minLoadTime,
                                                 std::function<bool()> launchCondition) {
    if (loading_) {
        co_return;
    }
    loading_ = true;
    canvas->GetGameObject().SetActive(true);
    launching->SetActive(true);
    loading->SetActive(false);
    std::shared_ptr<engine::SceneLoadOperation> operation = StartHeldLoad(scene);
    float t = 0;
    while (t < minLoadTime || operation->Progress() < 0.9f) {
        t += engine::Time::UnscaledDeltaTime();
        float v = std::min(t / minLoadTime, operation->Progress() / 0.9f);
        progress->SetValue(v);
        txtLoading->SetText(engine::Format("{0:N0}%", v * 100));
        co_await engine::NextFrame();
    }
    if (launchCondition) {
        engine::WaitUntil launchable(launchCondition);
        co_await launchable;
    }
    // The panel stays up at its last value until the new scene reports loading done.
    operation->SetAllowSceneActivation(true);
}

engine::Routine LoadingScreen::LoadSceneRoutine_(std::string scene, float minLoadTime,
                                                 std::function<bool()> launchCondition) {
    if (loading_) {
        co_return;
    }
    loading_ = true;
    _timeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
    canvas->GetGameObject().SetActive(true);
    launching->SetActive(false);
    loading->SetActive(true);
    logo->SetLocalScale({10, 10, 10});
    canvasGroup->SetAlpha(0);
    engine::Tweens::Kill(*this);

    engine::Ref<LoadingScreen> self(this);
    engine::Tween intro = Unscaled(engine::Tweens::Float(0, 1, 1,
                                                         [self](float x) {
                                                             x = engine::Mathf::Clamp01(x);
                                                             self->canvasGroup->SetAlpha(x);
                                                             float s = 2.5f - 1.5f * x;
                                                             self->logo->SetLocalScale({s, s, s});
                                                         }))
                              .SetOwner(*this)
                              .OnComplete([self] {
                                  Unscaled(engine::Tweens::Scale(*self->logo, 1.1f, 0.5f))
                                      .SetEase(engine::Ease::InQuad)
                                      .SetLoops(-1, engine::LoopType::Yoyo)
                                      .SetOwner(*self);
                              });
    // Awaiters are named locals: g++ 12 destroys temporaries of a co_await expression twice.
    engine::WaitUntil introEnded = intro.WaitForCompletion();
    co_await introEnded;

    std::shared_ptr<engine::SceneLoadOperation> operation = StartHeldLoad(scene);
    float t = 0;
    while (t < minLoadTime || operation->Progress() < 0.9f) {
        t += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame();
    }
    if (launchCondition) {
        engine::WaitUntil launchable(launchCondition);
        co_await launchable;
    }
    operation->SetAllowSceneActivation(true);
    engine::Time::SetTimeScale(_timeScale);
}

void LoadingScreen::OnLoadingFinished() {
    // In the hierarchy: a panel left switched on under the idle, inactive canvas does not count.
    if (!loading->ActiveInHierarchy()) {
        loading_ = false;
        canvas->GetGameObject().SetActive(false);
        return;
    }
    // Ends the pulse where it stands; the logo grows back from there while the cover fades out.
    engine::Tweens::Kill(*this);
    float s = logo->LocalScale().x;
    engine::Ref<LoadingScreen> self(this);
    Unscaled(engine::Tweens::Float(1, 0, 1,
                                   [self, s](float x) {
                                       x = engine::Mathf::Clamp01(x);
                                       self->canvasGroup->SetAlpha(x);
                                       float scale = 2.5f + x * (s - 2.5f);
                                       self->logo->SetLocalScale({scale, scale, scale});
                                   }))
        .SetOwner(*this)
        .OnComplete([self] {
            self->loading_ = false;
            self->canvas->GetGameObject().SetActive(false);
        });
}

} // namespace Sorvane::UI
