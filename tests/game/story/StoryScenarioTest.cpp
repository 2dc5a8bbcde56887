#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/render/SceneRenderer.h"
#include "game/gameplay/GameManager.h"
#include "game/story/GameStory.h"
#include "game/ui/GameScene/DoneGamePopup.h"
#include "tests/game/scenario/GameFixture.h"

namespace {

using Dev::Scripts::GamePlay::GameManager;
using Dev::Scripts::GamePlay::GameStory::GameStory;

class StoryScenarioTest : public gametest::GameTest {};

TEST_F(StoryScenarioTest, InTheStorySceneTheFirstLevelPlaysChapterZeroToTheResultPopup) {
    Boot();
    ASSERT_EQ(Scene(), "GameScene");
    // The chapter's snapshot draws its own picture; the screen need not be drawn every frame here.
    Eng().GetService<engine::SceneRenderer>().SetAutoRender(false);
    ASSERT_NE(GameManager::Instance(), nullptr);
    // The panels' buttons call these three in turn: the princess picked, the clothes done, the make-up done.
    GameManager::Instance()->PlayGame();
    Frames(2);
    GameManager::Instance()->OpenMakeUp();
    Frames(2);
    GameManager::Instance()->StartStory();
    Frames(2);
    GameStory* story = Eng().FindFirstObjectOfType<GameStory>();
    ASSERT_NE(story, nullptr) << "the level's chapter plays";
    EXPECT_EQ(story->GetGameObject().Name(), "GameStory0") << "level 1 holds chapter 0";
    ASSERT_TRUE(
        RunUntil([&] { return Eng().FindFirstObjectOfType<Dev::Scripts::UI::GameScene::DoneGamePopup>(); }, 90));
    EXPECT_EQ(CountLog("Screenshot saved: " +
                       engine::AppInfo::PathJoin(Eng().GetAppInfo().PersistentDataPath(), "Screenshot.png")),
              1u);
    EXPECT_TRUE(
        engine::Files::Exists(engine::AppInfo::PathJoin(Eng().GetAppInfo().PersistentDataPath(), "Screenshot.png")));
}

} // namespace
