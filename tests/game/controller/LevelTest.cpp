/*
 * Checks how the current level number selects a level template, what is reported to analytics, and
 * how progress is saved. The fixture wires a controller, a level root and eleven probe templates
 * by hand, with no scene involved. Each probe writes its name down when it is initialised, so a
 * test can compare what was made over time with what is still under the holder. The report is read
 * back from the recorded analytics events.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppInfo.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "framework/data_storage/DataStorage.h"
#include "framework/variables/IntegerVariable.h"
#include "game/controller/GameController.h"
#include "game/controller/LevelMap.h"
#include "game/controller/LevelRoot.h"
#include "game/controller/LevelsData.h"
#include "tests/support/Fixture.h"

namespace {

using Dev::Scripts::Controller::GameController;
using engine::GameObject;

/// The template's name of an instance ("Level2(Clone)" -> "Level2").
std::string TemplateName(const GameObject& go) {
    // The suffix is cut only from a longer name, so an object called just "(Clone)" keeps its name
    // and the result is not empty.
    std::string name = go.Name();
    const std::string suffix = "(Clone)";
    if (name.size() > suffix.size() && name.ends_with(suffix)) {
        name.resize(name.size() - suffix.size());
    }
    return name;
}

/// A level template that records when its root is initialised.
class ProbeLevel : public LevelMap {
public:
    // Static because the templates create the probes themselves and have no link to the fixture.
    // Null means that nothing is recorded.
    inline static std::vector<std::string>* initialised = nullptr;
    void Initialize() override {
        if (initialised) {
            initialised->push_back(TemplateName(GetGameObject()));
        }
    }
};

class LevelTest : public testsupport::EngineTest {
protected:
    LevelTest() {
        ProbeLevel::initialised = &made;
        engine::sdk::AnalyticsSdk::Current().SetAnalyticsCollectionEnabled(true);
        data = &Eng().CreateAsset<LevelsData>("LevelsData");
        for (int i = 0; i < 11; ++i) {
            const std::string name = "Level" + std::to_string(i + 1);
            // The name is captured by value, since the template can be built long after this loop
            // iteration has ended.
            data->levels.push_back(&Eng().RegisterTemplate(name, [name]() -> GameObject& {
                GameObject& go = GameObject::Create(name);
                go.AddComponent<ProbeLevel>();
                return go;
            }));
        }
        level = &Eng().CreateAsset<Sorvane::Variables::IntegerVariable>("currentLevel");
        level->id = "currentLevel";
        level->isSavable = true;
        // New progress starts at level 1, and a test that sets no value loads Level1. Levels count
        // from 1 while the list counts from 0.
        level->initializeValue = 1;
        GameObject& go = GameObject::Create("GameController");
        // The object stays inactive while its components are added and wired, so they do not come
        // alive with empty fields; switching it on is the last step.
        go.SetActive(false);
        holder = &GameObject::Create("Levels");
        root = &go.AddComponent<LevelRoot>();
        root->parent = &holder->GetTransform();
        root->levels = data;
        controller = &go.AddComponent<GameController>();
        controller->root = root;
        controller->currentLevel = level;
        go.SetActive(true);
    }
    // The static pointer refers to a member of this fixture, so it is cleared before that member
    // is gone.
    ~LevelTest() override { ProbeLevel::initialised = nullptr; }
    // Picks out the story events in the order they were sent and reads the level from the first
    // parameter; an event without parameters would throw here.
    std::vector<int64_t> SentLevels() {
        std::vector<int64_t> out;
        for (const auto& e : engine::sdk::AnalyticsSdk::Current().Events()) {
            if (e.name == "Play_story_mode") {
                out.push_back(e.parameters.at(0).IntegerValue());
            }
        }
        return out;
    }
    // Lists what is under the holder now, whereas made keeps the name of a level after its object
    // has been removed.
    std::vector<std::string> Children() {
        std::vector<std::string> out;
        for (const auto& child : holder->Children()) {
            out.push_back(TemplateName(*child));
        }
        return out;
    }

    std::vector<std::string> made;
    LevelsData* data = nullptr;
    Sorvane::Variables::IntegerVariable* level = nullptr;
    GameObject* holder = nullptr;
    LevelRoot* root = nullptr;
    GameController* controller = nullptr;
};

// A level number with the log line, the template and the reported number it must lead to.
struct LevelCase {
    int32_t current;
    const char* log;
    const char* made;
    int64_t sent;
};
class LevelChoice : public LevelTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelChoice, TheCurrentLevelPicksItsTemplateAndIsReported) {
    level->SetValue(GetParam().current);
    controller->Initialize();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, GetParam().log));
    EXPECT_EQ(made, (std::vector<std::string>{GetParam().made}));
    EXPECT_EQ(Children(), (std::vector<std::string>{GetParam().made}));
    EXPECT_EQ(TemplateName(root->curLevelPrefab->GetGameObject()), GetParam().made);
    EXPECT_EQ(SentLevels(), (std::vector<int64_t>{GetParam().sent}));
    EXPECT_FALSE(root->isLoadLevel);
}

// With eleven levels, number 11 has index 10 and gets the last template. Number 12 has index 11,
// past the end, and gets Level1, as does number 23 with index 22. The report still carries 12 and
// 23, not the template's number. Numbers below 1 are played and reported as 1.
INSTANTIATE_TEST_SUITE_P(Levels, LevelChoice,
                         ::testing::Values(LevelCase{1, "Get Level: 0", "Level1", 1},
                                           LevelCase{11, "Get Level: 10", "Level11", 11},
                                           LevelCase{12, "Get Level: 11", "Level1", 12},
                                           LevelCase{23, "Get Level: 22", "Level1", 23},
                                           // Below the first level: the first is played, with one line.
                                           LevelCase{0, "Current level 0 is below 1: playing level 1", "Level1", 1},
                                           LevelCase{-4, "Get Level: 0", "Level1", 1}));

TEST_F(LevelTest, ASecondLoadRemovesThePreviousLevelObjectFirst) {
    controller->Initialize();
    level->SetValue(2);
    controller->ReloadGame();
    // Gives the removal of the old level a frame to take effect before the children are listed.
    Frames(1);
    EXPECT_EQ(Children(), (std::vector<std::string>{"Level2"}));
    EXPECT_EQ(made, (std::vector<std::string>{"Level1", "Level2"}));
}

TEST_F(LevelTest, AnEmptySlotLoadsNothingButIsStillReported) {
    // Index 2 is the slot of level 3.
    data->levels[2] = nullptr;
    level->SetValue(3);
    controller->StartGame();
    EXPECT_TRUE(Children().empty());
    EXPECT_EQ(SentLevels(), (std::vector<int64_t>{3}));
}

TEST_F(LevelTest, LevelUpAdvancesAndWritesTheDataFileAtOnce) {
    level->SetValue(3);
    const std::string file = engine::AppInfo::PathJoin(dataDir, "data.dat");
    // Settles any write still pending from SetValue before the file is removed; otherwise that
    // write could bring the file back and the existence check would prove nothing about LevelUp.
    Sorvane::DataStorage::DataStorage::Flush();
    std::filesystem::remove(file);
    controller->LevelUp();
    EXPECT_EQ(controller->GetCurrentLevel(), 4);
    Sorvane::DataStorage::DataStorage::Flush();
    EXPECT_TRUE(std::filesystem::exists(file));
    Restart();
    // After the restart a new asset with the same id and the savable flag finds the stored 4. The
    // fixture's old pointers are not used beyond this point.
    auto& again = Eng().CreateAsset<Sorvane::Variables::IntegerVariable>("currentLevel");
    again.id = "currentLevel";
    again.isSavable = true;
    EXPECT_EQ(again.Value(), 4);
}

TEST_F(LevelTest, RewardsAreReadByIndex) {
    data->rewards = {100, 200};
    EXPECT_EQ(data->GetReward(1), 200);
    // Two rewards have the indices 0 and 1, so 2 is the first index out of range. The level count
    // comes from the levels list and stays at 11.
    EXPECT_THROW(data->GetReward(2), engine::ArgumentOutOfRangeException);
    EXPECT_EQ(data->LevelsCount(), 11);
}

} // namespace
