#include "tests/game/dressup/DressUpSceneFixture.h"

namespace dressuptest {
namespace {

TEST_F(DressUpSceneTest, AFirstPlayShowsOnlyThePicker) {
    Build(true);
    EXPECT_TRUE(scene.picker->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.clothes->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.makeUp->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Dev::Scripts::GamePlay::ItemChosingController::isStory);
    Shot("picker");
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

TEST_F(DressUpSceneTest, ALaterPlayOpensTheClothesWithTheStoredPrincess) {
    MakeAdServices();
    WaitForFirstLoads();
    MakeAssets();
    assets.firstPlay->SetValue(false);
    assets.princessValue->SetValue(2);
    scene = content::dressup::BuildStoryDressUp(assets);
    Frames(2);
    EXPECT_TRUE(scene.clothes->GetGameObject().ActiveSelf());
    EXPECT_FALSE(scene.picker->GetGameObject().ActiveSelf());
    EXPECT_EQ(scene.princess->GetComponent<engine::SpriteRenderer>()->GetSprite(),
              scene.manager->princessSprites[2].Get());
    Shot("clothes_Dress");
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0u);
}

} // namespace
} // namespace dressuptest
