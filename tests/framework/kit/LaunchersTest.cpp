/*
 * Runs the two scene entry components, Launcher and GamePlay, on a real engine and checks what
 * they set, save and request during their first frame and afterwards. The fixtures create the
 * event, pool and level assets and attach listeners to them. A test then builds the component on
 * an inactive object, fills in its fields, activates it and runs one frame, which is where the
 * start work happens. The results are read from the recorded loading requests, the engine's frame
 * rate, the level manager, the log and the data file on disk.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "framework/core/GamePlay.h"
#include "framework/core/Launcher.h"
#include "framework/data_storage/GameData.h"
#include "framework/events/DictionaryEvent.h"
#include "framework/events/LoadingScreenEvent.h"
#include "framework/level_system/LevelData.h"
#include "framework/level_system/LevelManager.h"
#include "framework/object_pooling/Pools.h"
#include "tests/framework/kit/KitFixture.h"

namespace {

using Sorvane::Core::GamePlay;
using Sorvane::Core::Launcher;
using Sorvane::DataStorage::GameData;
using Sorvane::Events::LoadingScreenData;
using Sorvane::LevelSystem::LevelManager;
using Sorvane::LevelSystem::PlayState;
using testsupport::CallLog;

/// Keeps every loading request it hears.
class RequestRecorder : public Sorvane::Events::IEventListener<LoadingScreenData> {
public:
    // Stores a copy, so a request can still be examined after the event call has returned.
    void OnEventRaised(const LoadingScreenData& data) override { requests.push_back(data); }
    std::vector<LoadingScreenData> requests;
};

/// Runs an action whenever its event is raised.
class ActionListener : public Sorvane::Events::IEventListener<> {
public:
    // Has to be set before the event can be raised, because calling an empty std::function throws.
    // Tests that do not care about the event assign an empty lambda.
    std::function<void()> action;
    void OnEventRaised() override { action(); }
};

class LaunchersTest : public testsupport::EngineTest {
protected:
    LaunchersTest() {
        loadingScreenEvent = &Eng().CreateAsset<Sorvane::Events::LoadingScreenEvent>("LoadingScreen");
        // The event gets the address of a member of this fixture. Members are constructed before
        // this body runs, so the recorder already exists.
        loadingScreenEvent->AddListener(&requests);
        pools = &Eng().CreateAsset<Sorvane::ObjectPooling::Pools>("Pools");
    }
    std::string DataFile() const { return (std::filesystem::path(dataDir) / "data.dat").string(); }

    Sorvane::Events::LoadingScreenEvent* loadingScreenEvent = nullptr;
    Sorvane::ObjectPooling::Pools* pools = nullptr;
    RequestRecorder requests;
};

// --- Launcher -------------------------------------------------------------------------------------

/// Notes the frame-rate target its launch step finds.
class RateProbe : public Sorvane::Core::BaseMono {
public:
    // Static because the launcher creates the probe from a template and the test has no handle to
    // that instance. It outlives a test, so a test has to clear it first.
    inline static std::vector<int> seen;
    void Initialize() override { seen.push_back(engine::Time::TargetFrameRate()); }
};

TEST_F(LaunchersTest, TheLauncherRunsTheLaunchStepThenSetsSixtyFramesAndRequestsTheHomeScene) {
    RateProbe::seen.clear();
    Eng().RegisterTemplate("Main", []() -> engine::GameObject& {
        auto& go = engine::GameObject::Create("Main");
        go.AddComponent<RateProbe>();
        return go;
    });
    engine::GameObject& go = engine::GameObject::Create("Launcher");
    // Adding the component to an active object would run its enable callbacks before the fields
    // below are filled in.
    go.SetActive(false);
    auto& launcher = go.AddComponent<Launcher>();
    launcher.pools = pools;
    launcher.prefabs = {Eng().FindTemplate("Main")};
    launcher.loadingScreenEvent = loadingScreenEvent;
    go.SetActive(true);
    // Activation alone requests nothing; the request comes with the first frame.
    EXPECT_TRUE(requests.requests.empty());

    Frames(1);
    // The probe finds -1, the value from before the launcher's own setting, which proves that the
    // prefabs are initialised before the target becomes 60. A single entry also shows that the
    // launch step ran once.
    EXPECT_EQ(RateProbe::seen, (std::vector<int>{-1}));
    EXPECT_EQ(Eng().TargetFrameRate(), 60);
    ASSERT_EQ(requests.requests.size(), 1u);
    const LoadingScreenData& request = requests.requests[0];
    EXPECT_TRUE(request.IsLaunching);
    EXPECT_EQ(request.Scene, "HomeScene");
    EXPECT_FLOAT_EQ(request.MinLoadTime, 4.0f);
    EXPECT_FALSE(request.LaunchCondition);
}

TEST_F(LaunchersTest, ALauncherWithoutItsEventFailsAfterTheLaunchStep) {
    engine::GameObject& go = engine::GameObject::Create("Launcher");
    go.SetActive(false);
    go.AddComponent<Launcher>().pools = pools;
    go.SetActive(true);
    Frames(1);
    // The frame rate is already 60 although the event is missing, so the failure comes after that
    // step. The exception ends up in the engine log and does not leave Frames.
    EXPECT_EQ(Eng().TargetFrameRate(), 60);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Exception, "LoadingScreenEvent is not set"));
}

// --- GamePlay -------------------------------------------------------------------------------------

class GamePlayTest : public LaunchersTest {
protected:
    GamePlayTest() {
        manager = &Eng().CreateAsset<LevelManager>("LevelManager");
        // Two levels are the least that lets a test tell a restart, which stays on A, from an
        // advance to B.
        for (const char* id : {"A", "B"}) {
            auto& level = Eng().CreateAsset<Sorvane::LevelSystem::LevelData>(id);
            level.id = id;
            manager->levels.emplace_back(level);
        }
        manager->analyticsLevelStartEvent = &Eng().CreateAsset<Sorvane::Events::DictionaryEvent>("Start");
        manager->analyticsLevelCompletedEvent = &Eng().CreateAsset<Sorvane::Events::DictionaryEvent>("Completed");
        manager->analyticsLevelFailedEvent = &Eng().CreateAsset<Sorvane::Events::DictionaryEvent>("Failed");
        manager->analyticsLevelRestartEvent = &Eng().CreateAsset<Sorvane::Events::DictionaryEvent>("Restart");
        manager->levelEndedEvent = &Eng().CreateAsset<Sorvane::Events::Event>("Ended");
        doneEvent = &Eng().CreateAsset<Sorvane::Events::Event>("LoadingDone");
        doneEvent->AddListener(&done);
    }
    /// A scene holding a default-order probe made first, then GamePlay.
    void MakeScene() {
        // Made before GamePlay on purpose: with equal execution order the probe would start first,
        // so its later start in the log shows that GamePlay runs ahead of default-order
        // components.
        testsupport::AddProbe(engine::GameObject::Create("Other"), calls, "Other");
        engine::GameObject& go = engine::GameObject::Create("GamePlay");
        go.SetActive(false);
        gamePlay = &go.AddComponent<GamePlay>();
        gamePlay->levelManager = manager;
        gamePlay->loadingEventDoneEvent = doneEvent;
        gamePlay->loadingScreenEvent = loadingScreenEvent;
        go.SetActive(true);
    }
    std::string CurrentId() { return manager->GetCurrentLevel()->GetId(); }

    LevelManager* manager = nullptr;
    Sorvane::Events::Event* doneEvent = nullptr;
    ActionListener done;
    GamePlay* gamePlay = nullptr;
    CallLog calls;
};

TEST_F(GamePlayTest, TheFirstFrameStartsTheLevelAndSavesBeforeTheLoadingScreenIsToldAndBeforeOtherStarts) {
    done.action = [this] {
        // Read back from the file: the start has been saved by now.
        GameData::Clear();
        calls.push_back("done:attempts=" + std::to_string(manager->GetLevelAttempt("A")));
    };
    MakeScene();
    Frames(1);
    // The first two entries come from MakeScene and the rest from the one frame. The loading event
    // falls between Other:Enable and Other:Start, and the attempt count of 1 was read inside that
    // event.
    EXPECT_EQ(calls, (CallLog{"Other:Create", "Other:Enable", "done:attempts=1", "Other:Start", "Other:Update",
                              "Other:LateUpdate"}));
    EXPECT_EQ(manager->State(), PlayState::Playing);
    EXPECT_EQ(CurrentId(), "A");
}

TEST_F(GamePlayTest, RestartAfterACompletedLevelTakesTheCompletedCountBack) {
    done.action = [] {};
    MakeScene();
    Frames(1);
    manager->OnLevelCompleted("A");
    EXPECT_EQ(manager->CompletedLevelCount(), 1);
    // Completing A raised the count to 1. Restarting brings it back to 0, so finishing the same
    // level again is not counted twice.
    gamePlay->OnLevelRestart();
    EXPECT_EQ(manager->CompletedLevelCount(), 0);
    EXPECT_EQ(manager->State(), PlayState::Playing);
    EXPECT_EQ(CurrentId(), "A");
}

TEST_F(GamePlayTest, NextLevelAdvancesAndRequestsAShortChangeToTheGameSceneThatMayActivateAtOnce) {
    done.action = [] {};
    MakeScene();
    Frames(1);
    manager->OnLevelCompleted("A");
    gamePlay->OnNextLevel();
    EXPECT_EQ(CurrentId(), "B");
    EXPECT_EQ(manager->State(), PlayState::Playing);
    // Exactly one request, so the start in the first frame made none and this one belongs to
    // OnNextLevel.
    ASSERT_EQ(requests.requests.size(), 1u);
    const LoadingScreenData& request = requests.requests[0];
    EXPECT_FALSE(request.IsLaunching);
    EXPECT_EQ(request.Scene, "GameScene");
    EXPECT_FLOAT_EQ(request.MinLoadTime, 1.0f);
    // Unlike the launcher's request, which leaves the condition empty and waits at least 4
    // seconds, this one carries a condition that is already true and a minimum of 1 second.
    ASSERT_TRUE(request.LaunchCondition);
    EXPECT_TRUE(request.LaunchCondition());
}

TEST_F(GamePlayTest, PausingSavesTheDataFileAndResumingOrStayingDoesNot) {
    done.action = [] {};
    MakeScene();
    Frames(1);
    // Flushing before the file is removed keeps earlier changes from bringing it back, so a file
    // found later was written by the calls below.
    Sorvane::DataStorage::DataStorage::Flush();
    std::filesystem::remove(DataFile());
    // The application is not paused at this point, so this stands for both staying active and
    // resuming; the frame after it gives a save the chance to show.
    Eng().SetApplicationPaused(false);
    Frames(1);
    EXPECT_FALSE(std::filesystem::exists(DataFile()));
    Eng().SetApplicationPaused(true);
    // Checked without running a frame: the save is finished when the pause call returns.
    EXPECT_TRUE(std::filesystem::exists(DataFile()));

    std::filesystem::remove(DataFile());
    // Quitting has to write the file as well, again before the call returns.
    Eng().Quit();
    EXPECT_TRUE(std::filesystem::exists(DataFile()));
}

TEST_F(GamePlayTest, AListWithoutACurrentLevelFailsTheStartAndTheLoadingScreenStaysUp) {
    // Initialises the manager while A and B still exist and then empties the list, so the failure
    // appears when GamePlay starts the level and not during this setup.
    manager->Initialize();
    manager->levels.clear();
    bool raised = false;
    done.action = [&] { raised = true; };
    MakeScene();
    Frames(1);
    // The start throws before the loading-done event is raised, and without that event the loading
    // screen is not told to go.
    EXPECT_FALSE(raised);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Exception, "has no current level"));
}

} // namespace
