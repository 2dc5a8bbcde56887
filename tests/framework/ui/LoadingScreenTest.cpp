/*
 * Runs a LoadingScreen through whole scene loads in a test engine and checks cover, bar, logo and
 * time scale frame by frame, at 60 frames per second. The fixture builds the screen with its
 * canvas, two panels and pool; a test sends a request to Load, runs frames until a SceneProbe
 * shows that the scene came up, then calls OnLoadingFinished to uncover it. The time scale is
 * shared between the test, the screen and the new scene, so a test sets it before Load.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "framework/data_storage/GameData.h"
#include "framework/events/Event.h"
#include "framework/events/EventListener.h"
#include "framework/events/LoadingScreenData.h"
#include "framework/events/LoadingScreenEvent.h"
#include "framework/events/LoadingScreenEventListener.h"
#include "framework/object_pooling/Pools.h"
#include "framework/ui/LoadingScreen.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Sorvane::DataStorage::GameData;
using Sorvane::Events::LoadingScreenData;
using Sorvane::UI::LoadingScreen;

/// Put in a loaded scene: records when the scene came up and at which time scale.
class SceneProbe : public engine::Behaviour {
public:
    // Both fields keep -1 until this runs, so they hold what the scene's first callback sees; this
    // shows whether time was already running again at that point.
    void OnCreate() override {
        unscaledAt = engine::Time::UnscaledTime();
        timeScale = engine::Time::TimeScale();
    }
    double unscaledAt = -1;
    float timeScale = -1;
};

LoadingScreenData Request(bool launching, const std::string& scene, float minLoadTime) {
    LoadingScreenData data;
    data.IsLaunching = launching;
    data.Scene = scene;
    data.MinLoadTime = minLoadTime;
    return data;
}

class LoadingScreenTest : public uitest::UiTest {
protected:
    LoadingScreenTest() { Build(); }

    /// A fresh engine whose background loads take `frames` frames to reach 90 %.
    void RestartWithLoadFrames(int frames) {
        // The option is set before Restart so that the new engine starts with it, and Build must
        // follow because scenes, template, pool and screen belonged to the engine that was
        // replaced.
        options.sceneLoadFrames = frames;
        Restart();
        Build();
    }

    void Build() {
        for (const char* name : {"Next", "Other"}) {
            Eng().RegisterScene(name, [name] { GameObject::Create(name).AddComponent<SceneProbe>(); });
        }
        Eng().RegisterTemplate("Pooled", []() -> GameObject& { return GameObject::Create("Pooled"); });
        pools = &Eng().CreateAsset<Sorvane::ObjectPooling::Pools>("Pools");
        pools->Initialize();

        auto& root = GameObject::Create("LoadingScreen");
        screen = &root.AddComponent<LoadingScreen>();
        auto& canvasGo = MakeRect("Canvas", &root.GetTransform()).GetGameObject();
        screen->canvas = &canvasGo.AddComponent<engine::Canvas>();
        screen->canvasGroup = &canvasGo.AddComponent<engine::CanvasGroup>();
        auto& launching = MakeRect("Launching", &canvasGo.GetTransform()).GetGameObject();
        screen->launching = &launching;
        screen->progress = &MakeRect("Bar", &launching.GetTransform()).GetGameObject().AddComponent<engine::Slider>();
        screen->txtLoading =
            &MakeRect("Percent", &launching.GetTransform()).GetGameObject().AddComponent<engine::TextLabel>();
        auto& loading = MakeRect("Loading", &canvasGo.GetTransform()).GetGameObject();
        screen->loading = &loading;
        screen->logo = &MakeRect("Logo", &loading.GetTransform());
        screen->pools = pools;
        // The cover starts inactive, so Covered() is false until a Load switches it on.
        canvasGo.SetActive(false);
        // Lets the screen's first frame pass here, so that its one-time session count is over
        // before a test body starts.
        Frames();
    }

    /// The probe of the scene `name` once it is up, else none.
    SceneProbe* Scene(const std::string& name) {
        // Null means not activated yet, which is what the wait loops poll for; a load that is
        // still being held has made no probe.
        for (auto* probe : Eng().FindObjectsOfType<SceneProbe>()) {
            if (probe->GetGameObject().Name() == name) {
                return probe;
            }
        }
        return nullptr;
    }
    bool Covered() const { return screen->canvas->GetGameObject().ActiveSelf(); }
    GameObject& SpawnPooled() { return pools->Spawn(Eng().FindTemplate("Pooled"), nullptr, false); }
    float Bar() const { return screen->progress->Value(); }
    // Gives up silently after `limit` frames, 300 being 5 s, so a caller has to check the
    // condition again afterwards.
    template <class Pred> void FramesUntil(Pred done, int limit = 300) {
        for (int i = 0; i < limit && !done(); ++i) {
            Frames();
        }
    }

    Sorvane::ObjectPooling::Pools* pools = nullptr;
    LoadingScreen* screen = nullptr;
};

class LoadingScreenTimeScaleTest : public LoadingScreenTest, public ::testing::WithParamInterface<float> {};

// Follows one launching load from request to uncovering. The bar rises over the 1 s minimum in
// real time, so the same numbers must hold at scale 0, 0.5 and 1.
TEST_P(LoadingScreenTimeScaleTest, LaunchingBarRisesWithUnscaledTimeAndActivatesAfterTheMinimumTime) {
    float timeScale = GetParam();
    Eng().SetTimeScale(timeScale);
    double begin = Eng().UnscaledTime();
    screen->Load(Request(true, "Next", 1));
    EXPECT_TRUE(screen->Loading());
    EXPECT_TRUE(Covered());
    EXPECT_TRUE(screen->launching->ActiveSelf());
    EXPECT_FALSE(screen->loading->ActiveSelf());

    float last = 0;
    while (!Scene("Next") && Eng().UnscaledTime() - begin < 3) {
        Frames();
        double elapsed = Eng().UnscaledTime() - begin;
        // In the first 0.1 s the background load may still be what limits the bar. Later the bar
        // runs one frame ahead of the time measured here: after 30 frames elapsed is 0.5 and the
        // expected value 0.5 + 1/60 = 0.517, capped at 1.
        if (elapsed > 0.1 && !Scene("Next")) {
            // The load is ready after a few frames; from then on the bar shows t / 1 s.
            EXPECT_NEAR(Bar(), std::min(elapsed + 1.0 / 60, 1.0), 1e-3) << "at " << elapsed << " s";
        }
        EXPECT_GE(Bar(), last);
        EXPECT_LE(Bar(), 1.0f);
        last = Bar();
        // The bar moves 1/60 = 0.0167 per frame and this window is 0.018 wide, so a rising bar
        // cannot step over it.
        if (std::fabs(Bar() - 0.5f) < 0.009f) {
            EXPECT_EQ(screen->txtLoading->GetText(), "50%");
        }
    }
    ASSERT_NE(Scene("Next"), nullptr);
    EXPECT_GE(Scene("Next")->unscaledAt - begin, 1.0 - 1e-6);
    EXPECT_LE(Scene("Next")->unscaledAt - begin, 1.0 + 3.0 / 60);
    EXPECT_EQ(Bar(), 1.0f);
    EXPECT_EQ(screen->txtLoading->GetText(), "100%");
    // The launching panel leaves the time scale alone and stays up until the new scene reports.
    EXPECT_EQ(Eng().TimeScale(), timeScale);
    Frames(10);
    EXPECT_TRUE(Covered());
    EXPECT_TRUE(screen->Loading());
    // A launching cover goes away inside this call, without a fade, so no frame is run before the
    // checks.
    screen->OnLoadingFinished();
    EXPECT_FALSE(Covered());
    EXPECT_FALSE(screen->Loading());
    EXPECT_TRUE(screen->IsAlive()); // kept alive across the scene change
}

// The in-game path has a 1 s intro before the load and a 1 s fade-out after it. Both use real
// time, as they have to run at time scale 0.
TEST_P(LoadingScreenTimeScaleTest, InGameLoadStopsTimeUntilActivationThenFadesOutWhenReported) {
    float timeScale = GetParam();
    Eng().SetTimeScale(timeScale);
    double begin = Eng().UnscaledTime();
    screen->Load(Request(false, "Next", 0.5f));
    EXPECT_EQ(Eng().TimeScale(), 0);
    EXPECT_TRUE(Covered());
    EXPECT_FALSE(screen->launching->ActiveSelf());
    EXPECT_TRUE(screen->loading->ActiveSelf());
    EXPECT_EQ(screen->canvasGroup->Alpha(), 0);
    // Load leaves the logo at 10; one frame later it is just below 2.5, the size from which the
    // intro shrinks it.
    EXPECT_TRUE(uitest::Near(screen->logo->LocalScale(), Vector3(10, 10, 10)));

    Frames();
    float s = screen->logo->LocalScale().x;
    EXPECT_LT(s, 2.5f);
    EXPECT_GT(s, 2.3f);
    Frames(60); // the 1 s intro is over: cover opaque, logo at 1 and pulsing
    EXPECT_EQ(screen->canvasGroup->Alpha(), 1);
    EXPECT_GE(screen->logo->LocalScale().x, 1.0f);
    EXPECT_LT(screen->logo->LocalScale().x, 1.1f);
    EXPECT_EQ(Eng().TimeScale(), 0);

    while (!Scene("Next") && Eng().UnscaledTime() - begin < 4) {
        Frames();
    }
    ASSERT_NE(Scene("Next"), nullptr);
    // Intro, then the minimum time counted from the start of the load.
    EXPECT_GE(Scene("Next")->unscaledAt - begin, 1.5 - 1e-6);
    EXPECT_LE(Scene("Next")->unscaledAt - begin, 1.5 + 4.0 / 60);
    // Restored for the new scene's first callbacks, not at uncovering.
    EXPECT_EQ(Scene("Next")->timeScale, timeScale);
    EXPECT_TRUE(Covered());
    EXPECT_TRUE(screen->Loading());

    Frames(20);
    // The pulse makes the exact size hard to predict, so the growth towards 2.5 is compared with
    // the size measured just before the fade.
    float pulse = screen->logo->LocalScale().x;
    screen->OnLoadingFinished();
    Frames(30);
    EXPECT_NEAR(screen->canvasGroup->Alpha(), 0.25f, 0.1f); // the library's default curve, half way
    EXPECT_GT(screen->logo->LocalScale().x, pulse);
    EXPECT_LT(screen->logo->LocalScale().x, 2.5f);
    EXPECT_TRUE(screen->Loading());
    // With the 30 frames before, 61 have passed: the 60 of the 1 s fade and one more to finish it.
    Frames(31);
    EXPECT_FALSE(Covered());
    EXPECT_FALSE(screen->Loading());
    EXPECT_TRUE(uitest::Near(screen->logo->LocalScale(), Vector3(2.5f, 2.5f, 2.5f)));
    EXPECT_EQ(Eng().TimeScale(), timeScale);
}

// The bar shows the smaller of time progress and load progress. At frame 45 the 0.5 s minimum is
// over, but the load stands at 0.45 of 0.9, so the bar reads 0.5.
TEST_F(LoadingScreenTest, ASlowLoadHoldsTheBarAtItsProgress) {
    RestartWithLoadFrames(90);
    screen->Load(Request(true, "Next", 0.5f));
    for (int frame = 1; frame < 90; ++frame) {
        Frames();
        // Progress after `frame` frames is 0.9 * frame / 90, so the bar shows frame / 90.
        ASSERT_NEAR(Bar(), frame / 90.0f, 1e-4f) << "frame " << frame;
    }
    // At 90 % both limits are met before the next pass: the bar keeps its last value.
    Frames();
    EXPECT_NEAR(Bar(), 89 / 90.0f, 1e-4f);
    // 89/90 is 98.9 %, so the label rounds to the nearest whole number instead of cutting off.
    EXPECT_EQ(screen->txtLoading->GetText(), "99%");
    EXPECT_EQ(Scene("Next"), nullptr);
    Frames();
    EXPECT_NE(Scene("Next"), nullptr);
}

TEST_F(LoadingScreenTest, ALaunchConditionHoldsTheActivationUntilItHolds) {
    bool ready = false;
    LoadingScreenData data = Request(true, "Next", 0.2f);
    data.LaunchCondition = [&ready] { return ready; };
    screen->Load(data);
    // 60 frames are 1 s, five times the minimum, so it is the condition that still holds the scene
    // back.
    Frames(60);
    EXPECT_EQ(Scene("Next"), nullptr);
    ready = true;
    Frames(3);
    EXPECT_NE(Scene("Next"), nullptr);
}

TEST_P(LoadingScreenTimeScaleTest, EveryRequestEmptiesThePoolAndOnlyTheFirstOfTwoInOneFrameLoads) {
    Eng().SetTimeScale(GetParam());
    engine::Ref<GameObject> first = &SpawnPooled();
    screen->Load(Request(true, "Next", 0.2f));
    // Spawned after the first request, so its end proves that the second request emptied the pool
    // even though its scene is not loaded.
    engine::Ref<GameObject> second = &SpawnPooled();
    screen->Load(Request(true, "Other", 0.2f));
    Frames();
    EXPECT_FALSE(first.IsAlive());
    EXPECT_FALSE(second.IsAlive());
    EXPECT_TRUE(pools->WaitPool().empty());
    Frames(60);
    EXPECT_NE(Scene("Next"), nullptr);
    // A queued second request would bring up Other within this extra second.
    Frames(60);
    EXPECT_EQ(Scene("Other"), nullptr);
}

TEST_P(LoadingScreenTimeScaleTest, ARequestDuringTheInGameFadeOutIsDropped) {
    Eng().SetTimeScale(GetParam());
    screen->Load(Request(false, "Next", 0.2f));
    // 90 frames are 1.5 s, enough for the 1 s intro and the 0.2 s minimum.
    Frames(90);
    ASSERT_NE(Scene("Next"), nullptr);
    screen->OnLoadingFinished();
    Frames(30);
    engine::Ref<GameObject> pooled = &SpawnPooled();
    screen->Load(Request(true, "Other", 0.1f));
    Frames();
    EXPECT_FALSE(pooled.IsAlive());
    // Runs well past the end of the fade, so a request kept for later would show up too.
    Frames(120);
    EXPECT_EQ(Scene("Other"), nullptr);
    EXPECT_FALSE(screen->Loading());
    EXPECT_EQ(Eng().TimeScale(), GetParam());
    // Once uncovered, requests load again.
    screen->Load(Request(true, "Other", 0.1f));
    Frames(20);
    EXPECT_NE(Scene("Other"), nullptr);
}

TEST_F(LoadingScreenTest, TheRequestAndLoadingDoneEventsReachItThroughAuthoredListeners) {
    auto& request = Eng().CreateAsset<Sorvane::Events::LoadingScreenEvent>("LoadingScreenEvent");
    auto& done = Eng().CreateAsset<Sorvane::Events::Event>("LoadingDone");
    // Under the kept-alive loading screen, so they survive the scene change.
    auto& go = GameObject::Create("Listeners", screen->GetTransform());
    // Wired while inactive, so that event and response are already set when SetActive(true)
    // enables the two listeners.
    go.SetActive(false);
    auto& onRequest = go.AddComponent<Sorvane::Events::LoadingScreenEventListener>();
    onRequest.event = &request;
    onRequest.response.AddAuthored(*screen, &LoadingScreen::Load);
    auto& onDone = go.AddComponent<Sorvane::Events::EventListener>();
    onDone.event = &done;
    onDone.response.AddAuthored(*screen, &LoadingScreen::OnLoadingFinished);
    go.SetActive(true);

    // Raise reaches Load before it returns, so Loading() is true with no frame in between.
    request.Raise(Request(true, "Next", 0.2f));
    EXPECT_TRUE(screen->Loading());
    FramesUntil([this] { return Scene("Next") != nullptr; });
    ASSERT_NE(Scene("Next"), nullptr);
    done.Raise();
    EXPECT_FALSE(screen->Loading());
    EXPECT_FALSE(Covered());
}

TEST_F(LoadingScreenTest, LoadingFinishedWithNothingUnderWayOnlyUncovers) {
    // Shows the cover by hand, so there is no load to end and no time scale to restore.
    screen->canvas->GetGameObject().SetActive(true);
    screen->loading->SetActive(false);
    screen->OnLoadingFinished();
    EXPECT_FALSE(Covered());
    EXPECT_FALSE(screen->Loading());
    EXPECT_EQ(Eng().TimeScale(), 1);
}

TEST_F(LoadingScreenTest, ItsFirstFrameCountsASessionInMemoryOnly) {
    GameData::SetGameSessionCount(4);
    // The fixture's own screen had its first frame in Build, so it is this second one that raises
    // the count from 4 to 5.
    auto& second = GameObject::Create("Second").AddComponent<LoadingScreen>();
    EXPECT_EQ(GameData::GameSessionCount(), 4);
    Frames();
    EXPECT_EQ(GameData::GameSessionCount(), 5);
    Frames(5);
    EXPECT_EQ(GameData::GameSessionCount(), 5);
    EXPECT_EQ(second.GetGameObject().GetScene(), Eng().KeepAliveScene());
    GameData::Clear(); // nothing was written to the data file
    EXPECT_EQ(GameData::GameSessionCount(), 0);
}

struct FailedLoadCase {
    bool launching;
    bool unknownScene; // else the launch condition fails
};

class LoadingScreenFailureTest : public LoadingScreenTest, public ::testing::WithParamInterface<FailedLoadCase> {};

TEST_P(LoadingScreenFailureTest, AFailedLoadIsLoggedOnceAndUndoneSoTheNextRequestWorks) {
    const auto& c = GetParam();
    // Differs both from 0, the scale during an in-game load, and from the default 1, so a wrong
    // restore cannot pass unnoticed.
    Eng().SetTimeScale(0.5f);
    // No scene is registered as Nowhere, so there the load itself fails; the other case loads Next
    // and fails at the condition.
    LoadingScreenData data = Request(c.launching, c.unknownScene ? "Nowhere" : "Next", 0.2f);
    if (!c.unknownScene) {
        data.LaunchCondition = []() -> bool { throw std::runtime_error("launch check failed"); };
    }
    screen->Load(data);
    FramesUntil([this] { return !screen->Loading(); }, 200);
    EXPECT_FALSE(screen->Loading());
    EXPECT_FALSE(Covered());
    EXPECT_EQ(Eng().TimeScale(), 0.5f);
    // The sum accepts either level for the report, but a repeat on a later frame would make it 2.
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 1u);
    if (!c.unknownScene) {
        // The held load was abandoned, not activated.
        Frames(30);
        EXPECT_EQ(Scene("Next"), nullptr);
    }

    screen->Load(Request(c.launching, "Other", 0.2f));
    FramesUntil([this] { return Scene("Other") != nullptr; });
    ASSERT_NE(Scene("Other"), nullptr);
    EXPECT_EQ(Scene("Other")->timeScale, 0.5f);
}

// Both kinds of failure on both panels; the first value is launching, the second unknownScene.
INSTANTIATE_TEST_SUITE_P(Ways, LoadingScreenFailureTest,
                         ::testing::Values(FailedLoadCase{true, true}, FailedLoadCase{false, true},
                                           FailedLoadCase{true, false}, FailedLoadCase{false, false}));

// Scale 0 is the strict case: anything driven by scaled time would stand still.
INSTANTIATE_TEST_SUITE_P(TimeScales, LoadingScreenTimeScaleTest, ::testing::Values(0.0f, 0.5f, 1.0f));

} // namespace
